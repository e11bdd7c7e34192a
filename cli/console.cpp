// SPDX-License-Identifier: MIT
#include "cli/console.h"

#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace cli {

namespace {

UINT savedOutputCodePage = 0;  // 0: not changed

// Runs from both the destructor and the console event handler; clearing the saved value makes a
// later call do nothing.
void restoreCodePage()
{
    if (savedOutputCodePage != 0) SetConsoleOutputCP(savedOutputCodePage);
    savedOutputCodePage = 0;
}

// Ctrl+C and closing the console end the program without running main's end.
BOOL WINAPI onConsoleEvent(DWORD)
{
    restoreCodePage();
    return FALSE;  // the default handler ends the process
}

// GetConsoleMode fails for a handle that is a pipe or a file, so its failure is the answer.
bool isConsole(DWORD stream)
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

std::string utf8(const wchar_t* text)
{
    // Length -1 makes the count include the terminating null: "é" gives 3 bytes, hence a string of
    // 2. An empty text gives 1 and a failure 0.
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return {};
    std::string result(static_cast<std::size_t>(bytes - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), bytes, nullptr, nullptr);
    return result;
}

}  // namespace

Console::Console()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (!isConsole(STD_INPUT_HANDLE)) _setmode(_fileno(stdin), _O_BINARY);
    // One console is enough: stderr may still show there while stdout goes to a pipe.
    if (isConsole(STD_OUTPUT_HANDLE) || isConsole(STD_ERROR_HANDLE)) {
        const UINT current = GetConsoleOutputCP();
        if (current != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
            // Saved only after the switch succeeded, and before the handler that reads it is
            // registered.
            savedOutputCodePage = current;
            SetConsoleCtrlHandler(onConsoleEvent, TRUE);
        }
    }
}

Console::~Console()
{
    // Buffered text must reach the console while its code page is still UTF-8.
    std::fflush(stdout);
    std::fflush(stderr);
    restoreCodePage();
}

std::vector<std::string> arguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> result;
    for (int i = 1; i < count; ++i) result.push_back(utf8(wide[i]));
    // The pointers and their strings are one block, so a single LocalFree releases both.
    LocalFree(wide);
    return result;
}

}  // namespace cli

#else

namespace cli {

Console::Console() = default;
Console::~Console() = default;

// Needs argc of at least 1, or the range would start past its end.
std::vector<std::string> arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

}  // namespace cli

#endif
