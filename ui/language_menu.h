// SPDX-License-Identifier: MIT
#pragma once
// "Język / Language" in the window's context menu: Polski or English, applied
// at once to every window and remembered for the next start.
class QMenu;

void addLanguageMenu(QMenu& menu);
