#pragma once

class QWidget;

// Puts the shown top-level `window` directly in front of the shown top-level `below` without
// making it active: the keys stay where they are. Qt's raise() is a request that window managers
// may turn down for a window that is not active (fluxbox and xfwm4 keep a window shown without
// activation behind the active one); a restack request in a pager's name is honoured. Does
// nothing more than raise() where there is no X server (offscreen, Wayland).
void RaiseWithoutActivating(QWidget *window, QWidget *below);


// Makes the shown top-level `window` active for a step the user has just taken (closing a message
// of that window): asked in a pager's name, a window manager does not turn it down for being later
// than its own pick of the active window (xfwm4 picks another once a message closes).
void ActivateForTheUser(QWidget *window);
