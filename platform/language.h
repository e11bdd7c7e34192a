// SPDX-License-Identifier: MIT
#pragma once
// The interface's language. Polish is the program's own, whatever the system's
// language; English only when the user chooses it (the window's context menu,
// remembered between runs, or nity --lang en for one run). Qt's own dialogs
// (the file and printer dialogs, a field's context menu) follow it, from Qt's
// translations that the program carries; the error texts stay English in both.
#include "core/texts.h"

#include <optional>

namespace platform {

// Makes `language` the interface's: the core writes in it, and Qt's catalogue
// and the program's (resources/translations) are installed for it, which sends
// every widget a LanguageChange event.
void useLanguage(core::Language language);

// The language chosen in the menu, remembered between runs; none until the
// user chooses one (nothing is read from or written to the settings before).
std::optional<core::Language> rememberedLanguage();
void rememberLanguage(core::Language language);

}  // namespace platform
