#pragma once

class QWidget;

// Keeps the top-level `window` out of the desktop's task bar: on X11 it asks the window manager for
// _NET_WM_STATE_SKIP_TASKBAR before the window is first shown (Qt keeps a state set then, and a
// window manager reads it when it takes the window on). Elsewhere (offscreen, Wayland) it does
// nothing. Call it before the first show().
void KeepOutOfTaskList(QWidget *window);
