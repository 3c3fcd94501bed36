#pragma once

class QWidget;

// Puts the shown top-level `window` directly in front of the shown top-level `below` without
// making it active: the keys stay where they are. Qt's raise() is a request that window managers
// may turn down for a window that is not active (fluxbox and xfwm4 keep a window shown without
// activation behind the active one); a restack request in a pager's name is honoured. Does
// nothing more than raise() where there is no X server (offscreen, Wayland).
void RaiseWithoutActivating(QWidget *window, QWidget *below);

