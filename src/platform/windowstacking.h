#pragma once

class QWidget;

// Makes the shown top-level `window` active for a step the user has just taken (closing a message
// of that window): asked in a pager's name, a window manager does not turn it down for being later
// than its own pick of the active window (xfwm4 picks another once a message closes).
void ActivateForTheUser(QWidget *window);

// The width of the X border a window manager draws around the frame it put the shown top-level
// `window` in (fluxbox draws one pixel), outside what Qt counts as the frame; 0 without one.
int FrameBorderWidth(QWidget *window);

// Asks the window manager to keep the top-level `window`, just shown, above other windows: on X11
// the request follows the mapping, so the window manager handles it once it has taken the window
// on. Elsewhere it does nothing.
void KeepAboveOthers(QWidget *window);

// Takes back the attention a window manager flags on the top-level `window` just shown without
// the keys (KWin flags every window mapped with user time 0, which Qt sends for such a window):
// the request follows the mapping, so the window manager handles it once it has taken the window
// on. Elsewhere it does nothing.
void AskNoAttention(QWidget *window);

// Keeps the top-level `window` out of the desktop's task bar: on X11 it asks the window manager for
// _NET_WM_STATE_SKIP_TASKBAR before the window is first shown (Qt keeps a state set then, and a
// window manager reads it when it takes the window on). Elsewhere (offscreen, Wayland) it does
// nothing. Call it before the first show().
void KeepOutOfTaskList(QWidget *window);
