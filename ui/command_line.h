// SPDX-License-Identifier: MIT
#pragma once
// The window's command line, read before Qt or a display is needed:
//
//   nity [--lang pl|en] [--help | --version] [Qt's options] [--] [FILE.nity]
//
// Qt's own options are handed to Qt as they were given and are never taken
// for files: those with a value take the next argument or the part after "="
// (-platform offscreen, -style=fusion), the others stand alone (-reverse).
// Qt reads them with one dash or two. Any other argument that begins with "-"
// is an unknown option, and "--" ends the options. Of several files the first
// is opened and the others are named as ignored. --help and --version are
// answered whatever else stands beside them, the first of them counting.
//
//   {"a.nity"}                               -> file "a.nity"
//   {"-platform", "offscreen", "a.nity"}     -> Qt {"-platform", "offscreen"}, file "a.nity"
//   {"--lang=en", "-style=fusion"}           -> English, Qt {"-style=fusion"}
//   {"a.nity", "b.nity"}                     -> file "a.nity", ignored {"b.nity"}
//   {"--", "-x.nity"}                        -> file "-x.nity"
//   {"--bogus"}                              -> error "unknown option '--bogus'"
//   {"--lang"}  {"-platform"}                -> error "--lang needs a value", "-platform needs a value"
//   {"--lang", "de"}                         -> error "unknown language 'de' (pl or en)"
//   {"--bogus", "--help"}                    -> help
#include "core/texts.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

struct CommandLine {
    enum class Answer { None, Help, Version };
    Answer answer = Answer::None;             // answered on stdout, then the program ends
    std::optional<core::Language> language;   // --lang, the last one counting
    std::vector<std::string> qtArguments;     // in the order given
    std::vector<std::string> files;           // the first is opened, the others ignored
    std::string error;                        // why the line is refused (exit 2); empty when it is not
};

// `arguments` without the program's name.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// What --help writes.
extern const char* const kUsage;

}  // namespace ui
