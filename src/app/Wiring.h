#pragma once
// The program's window wiring: the one place that knows every window.

namespace torven {

// Registers every window that exists, under the keys the menu, the school
// search and the windows open each other by.  Called once at start (and by tests).
void registerWindows();

}  // namespace torven
