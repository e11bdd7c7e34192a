// SPDX-License-Identifier: MIT
#pragma once
// The calculator's usage texts, all made from the option table (cli/options.h):
// --help, the short usage of a run without arguments, and the manual page's
// synopsis and options.
//   {"--force", "", "TEXT", ..., help "tensile force [kN]"}
//     --help:     "  --force TEXT        tensile force [kN]"
//     synopsis:   "[--force TEXT]"  (roff: ".RB [ \-\-force" ".IR TEXT ]")
//     options:    ".TP" ".BI \-\-force \" TEXT\"" then the row's paragraph
#include <string>

namespace cli {

std::string helpText();
// What `nity-calc` alone prints (on standard error, status 2): the usage and one example.
std::string shortUsage();
std::string manualSynopsis();
std::string manualOptions();

}  // namespace cli
