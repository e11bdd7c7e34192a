// SPDX-License-Identifier: MIT
#pragma once
// The fonts the program draws with travel inside it: Liberation Sans Regular
// and Bold, taken from the build machine and compiled into the resources. The
// windows and message boxes therefore look the same on every machine, whatever
// fonts it has and whichever of them fontconfig would pick.
#include <QFont>
#include <QString>

namespace platform {

// The family the windows' layouts name, and the one the carried faces bear.
inline const QString kProgramFamily = QStringLiteral("Liberation Sans");

// Registers the two carried faces with Qt (once; later calls do nothing) and
// makes the regular face the application's font. A registered face wins over
// an installed font of the same family. Call before the first window is made.
void useProgramFonts();

// Fits a carried face to the pixel grid vertically only, as FreeType's light
// hinting does on Linux, so that the bold face keeps its stems at small sizes.
// Under full hinting (Windows' GDI, as wine draws it) the bold face's stems at
// 13 pixels round to the regular face's one pixel and bold text looks regular;
// with vertical hinting Qt draws through DirectWrite, which keeps them:
//   "Materiał blach", Liberation Sans Bold 13 px: ink 1.24 x Regular's (GDI) -> 1.34 x (Linux 1.43 x)
void fitVerticallyOnly(QFont& font);

// The text font of the message boxes: the carried regular face at 9 points
// (12 pixels at 96 pixels per inch), the size of the desktop's message text.
QFont messageFont();

// The text font of the message boxes: messageFont(), except on Windows, where
// the boxes take the system's message font as Windows' own boxes do.
QFont boxFont();

}  // namespace platform
