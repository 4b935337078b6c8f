#pragma once

// The program's start: login, the component check, the shared state, the main window.
namespace modTemp {

// Runs the start-up sequence. Returns when the main window is shown, when the login was not
// completed (nothing is shown: the program ends) or when start-up failed (the splash shows EXIT,
// or the failure was reported and the program ends).
void Main();

// Connects the components in their fixed order, stepping the splash bar once per
// component. False when the session is not connected, a component does not connect, or a
// component raises an error (then the splash names it).
bool ConnectComponents();

}  // namespace modTemp
