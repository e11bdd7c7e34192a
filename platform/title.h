// SPDX-License-Identifier: MIT
#pragma once
// The application title: the caption of the program's message boxes.
#include <QString>

namespace platform {

// The name after the last '/', cut at its first '.', every character after
// the first in lower case:  RIVET.EXE -> Rivet,  My.Calc.exe -> My.
QString titleFromPath(const QString& path);

// The title of the running executable, formed on first use.
const QString& applicationTitle();

}  // namespace platform
