#pragma once

class QWidget;

// Makes the shown top-level `window` active for a step the user has just taken (closing a message
// of that window): asked in a pager's name, a window manager does not turn it down for being later
// than its own pick of the active window (xfwm4 picks another once a message closes).
void ActivateForTheUser(QWidget *window);

// The width of the X border a window manager draws around the frame it put the shown top-level
// `window` in (fluxbox draws one pixel), outside what Qt counts as the frame; 0 without one.
int FrameBorderWidth(QWidget *window);
