// SPDX-License-Identifier: MIT
#pragma once
// The calculator's standard streams and arguments, the same on every platform:
// UTF-8 bytes, lines ending in LF.
//
//   Linux:   nothing to do; argv is taken as it is.
//   Windows: stdout and stderr in binary mode ("\n" stays one byte, no CR added),
//            stdin in binary mode unless it is a console (there ^Z still ends it),
//            arguments from the wide command line as UTF-8 (not the ANSI code page),
//            a console's output code page set to UTF-8 while the program runs and
//            put back at exit, so "nitów" shows as typed. Pipes and files get the
//            same bytes whatever the console's code page.
#include <string>
#include <vector>

namespace cli {

// Holds the streams' settings for the lifetime of main().
class Console {
public:
    Console();
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;
};

// The command-line arguments after the program name, as UTF-8.
std::vector<std::string> arguments(int argc, char** argv);

}  // namespace cli
