// SPDX-License-Identifier: MIT
// Writes a section of nity-calc's manual page from the option table, for the build:
//   nity-calc-manual synopsis   the SYNOPSIS lines (roff)
//   nity-calc-manual options    the OPTIONS entries (roff)
#include "cli/usage.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv)
{
    const std::string_view section = argc == 2 ? argv[1] : "";
    if (section != "synopsis" && section != "options") {
        std::fputs("usage: nity-calc-manual synopsis|options\n", stderr);
        return 2;
    }
    const std::string text = section == "synopsis" ? cli::manualSynopsis() : cli::manualOptions();
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}
