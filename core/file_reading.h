// SPDX-License-Identifier: MIT
#pragma once
// Reading a whole file that someone else named (a data file, the settings, a
// path given by the user) so that nothing can stop the program or feed it
// without end: only a regular file is read, opened without waiting (a FIFO or
// a device is never waited on), and only up to a bound.
//
//   a regular file, or a link to one, of at most `limit` bytes -> its bytes
//   a folder, device, FIFO, socket, link to nothing -> refused unopened
//   a file larger than `limit` -> refused (TooLarge), whatever it holds
//   missing -> Missing;  not readable -> Unreadable with the system's reason
//
// One source file per platform defines readFileBounded.
#include <cstddef>
#include <optional>
#include <string>
#include <variant>

namespace core {

struct ReadFailure {
    enum class Kind { Missing, Folder, Device, Fifo, Socket, BrokenLink, NotRegular, TooLarge, Unreadable };
    Kind kind;
    std::string reason;      // for Unreadable: the system's reason, e.g. "Permission denied"
    std::size_t limit = 0;   // for TooLarge: the bound it passed
};

// The reason in the language in use, e.g. "to jest folder, nie plik",
// "plik jest większy niż 64 KiB", "nie można go odczytać: Permission denied".
std::string describe(const ReadFailure& failure);

// A size as a reason names it: 65536 -> "64 KiB", 1048576 -> "1 MiB", 1000 -> "1000 B".
std::string sizeText(std::size_t bytes);

// `path`: UTF-8 on Windows, the file system's bytes elsewhere.
using FileReading = std::variant<std::string, ReadFailure>;
FileReading readFileBounded(const std::string& path, std::size_t limit);

}  // namespace core
