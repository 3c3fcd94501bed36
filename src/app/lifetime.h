#pragma once

#include <functional>

class QWidget;

// How windows come and go. Closing one of the flow's main windows by the user or the system
// ends the program; a window the program unloads by its own code ends nothing.
namespace Lifetime {

// Makes `window` one of the program's loaded windows: the program runs while any is loaded.
void RegisterWindow(QWidget *window);
// Unloads `window` as the program's own code: its close handling sees IsUnloadingByCode().
void UnloadWindow(QWidget *window);
// True inside UnloadWindow() and EndProgram(), for the close handling of the window at hand.
bool IsUnloadingByCode();
// The end-of-program step: unload every loaded window by code, then end the program.
void EndProgram();
// True once EndProgram() has started.
bool IsEnding();
// What ending the program does; by default it leaves the event loop. Tests replace it.
void SetExitHandler(std::function<void()> handler);
// Forgets the loaded windows and the ending state (tests, between cases).
void Reset();

} // namespace Lifetime
