// SPDX-License-Identifier: MIT
// The window's copy text of one calculation, for the browser test to hold the
// page's "Kopiuj wyniki" against:
//   web-copy-text FORCE THICKNESS PER_ROW PLATE_POSITION RIVET_POSITION KIND SEPARATOR
// Exit status 1 when the calculation fails (there is nothing to copy).
#include "core/numtext.h"
#include "core/report.h"
#include "tests/support/report_of.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::fputs("usage: web-copy-text FORCE THICKNESS PER_ROW PLATE_POSITION RIVET_POSITION KIND SEPARATOR\n", stderr);
        return 2;
    }
    core::setDecimalSeparator(argv[7]);
    const core::CalculationInput input{argv[1], argv[2], argv[3], std::stoi(argv[4]), std::stoi(argv[5]),
                                       std::stoi(argv[6])};
    const auto report = core::reportFor(input, core::today());
    if (!report) return 1;
    const std::string text = core::copyText(*report);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
