// SPDX-License-Identifier: MIT
#pragma once
// A top-level window of the program beside its main window (the formulas window).
class QWidget;

namespace platform {

// Makes `window` a secondary window:
// - it has no taskbar button of its own: the program has one, the main
//   window's (on X11 the window asks the desktop to leave it off the taskbar;
//   its frame, stacking and focus stay those of an ordinary window);
// - closing it only hides it, and showing it again brings it back as it was
//   left: at the same place, in the same state (normal, maximised, or
//   minimised and then not activated), and a window closed while maximised
//   goes back to its normal size and place when it is restored.
void makeSecondaryWindow(QWidget* window);

}  // namespace platform
