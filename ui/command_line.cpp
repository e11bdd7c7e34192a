// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "core/box_text.h"

#include <array>
#include <string_view>

namespace ui {

// Sorts the program's arguments in one pass into a language, an answer to print, arguments for Qt,
// files and a reason for refusal. Two tables of Qt's option names tell which options carry a
// value, so that value is not mistaken for a file. The scan goes on after a mistake and keeps the
// first reason, so --help is still found behind a bad option. Nothing is printed or opened here:
// the caller acts on the returned CommandLine.
const char* const kUsage = R"(Usage: nity [--lang pl|en] [--help | --version] [FILE.nity]

Opens the window "Połączenia nitowe", which sizes a riveted joint between two
steel plates in tension, with the inputs of the data file FILE.nity when one
is named. While the window is open, a file named to another start (or opened
from the desktop) opens in that window instead.
  --lang pl|en  the window's language for this run (default: the one chosen in
                the context menu's "Język / Language", or else Polish)
  --help        show this text and exit
  --version     show the program's name and version and exit
Qt's own options (-platform, -style, -reverse, ...) are passed to Qt.

The same calculation from the command line: nity-calc --help.
)";

namespace {

// Qt's options (QGuiApplication, QApplication and the X11 platform's), named
// with one dash.
constexpr std::array<std::string_view, 15> kQtWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle", "-session", "-style", "-stylesheet",
    "-qmljsdebugger", "-display", "-geometry", "-title", "-icon",
};
// No value follows these, so the next argument is read on its own: {"-reverse", "a.nity"} gives Qt
// "-reverse" and the file "a.nity".
constexpr std::array<std::string_view, 6> kQtAlone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync",
                                                      "-testability"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name)
{
    for (const std::string_view known : names)
        if (known == name) return true;
    return false;
}

// An argument echoed in a reason, its control characters made visible.
std::string echoed(std::string_view text) { return core::withVisibleControls(text); }

}  // namespace

CommandLine readCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    const auto refuse = [&line](std::string why) {
        if (line.error.empty()) line.error = std::move(why);
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" are too short to be options and count as files, as does
        // everything after "--".
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "--version") {
            if (line.answer == CommandLine::Answer::None)
                line.answer = argument == "--help" ? CommandLine::Answer::Help : CommandLine::Answer::Version;
            continue;
        }
        // Without "=" find gives npos, and substr(0, npos) is the whole argument. Only the first
        // "=" splits, so a value may hold others.
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const bool hasValue = equals != std::string::npos;
        // The value after "=" or in the next argument; none at the end of the line.
        const auto value = [&]() -> std::optional<std::string> {
            if (hasValue) return argument.substr(equals + 1);
            // Moves the loop's own index on, so the value is not read again as an argument. It is
            // taken even when it begins with "-": {"--lang", "--help"} makes "--help" the code,
            // not a request for help.
            if (i + 1 < arguments.size()) return arguments[++i];
            return std::nullopt;
        };
        if (name == "--lang") {
            const std::optional<std::string> code = value();
            if (!code) {
                refuse("--lang needs a value (pl or en)");
                continue;
            }
            line.language = core::languageFromCode(*code);
            if (!line.language) refuse("unknown language '" + echoed(*code) + "' (pl or en)");
            continue;
        }
        // Qt takes its options with two dashes as with one.
        const std::string qtName = name.rfind("--", 0) == 0 ? name.substr(1) : name;
        if (among(kQtWithValue, qtName)) {
            // value() may advance i, so the start is kept: "-platform" at 0 with "offscreen" at 1
            // copies both, while "-style=fusion" copies itself alone.
            const std::size_t first = i;
            if (!value()) {
                refuse(echoed(name) + " needs a value");
                continue;
            }
            for (std::size_t k = first; k <= i; ++k) line.qtArguments.push_back(arguments[k]);
            continue;
        }
        // With a value attached, as in "-reverse=1", the argument falls through to the refusal
        // below.
        if (among(kQtAlone, qtName) && !hasValue) {
            line.qtArguments.push_back(argument);
            continue;
        }
        refuse("unknown option '" + echoed(argument) + "'");
    }
    return line;
}

}  // namespace ui
