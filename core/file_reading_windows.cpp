// SPDX-License-Identifier: MIT
// The bounded reader on Windows: the file opened for reading with sharing (a
// named pipe without a free instance fails at once rather than waiting), its
// kind from the handle, its size before anything is read.
#include "core/file_reading.h"
#include "core/windows_text.h"

#include <algorithm>

namespace core {

namespace {

using Kind = ReadFailure::Kind;

ReadFailure unreadable(DWORD error) { return {Kind::Unreadable, windowsReason(error), 0}; }

// Owns the handle, so each return below closes it; copying is deleted because a second owner would
// close it again.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle()
    {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

FileReading readFileBounded(const std::string& path, std::size_t limit)
{
    const std::wstring name = wide(path);
    if (name.empty()) return ReadFailure{Kind::Missing, {}, 0};
    // FILE_FLAG_BACKUP_SEMANTICS lets a folder open too, so it is reported as Folder below rather
    // than as an access error.
    const Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        // Taken at once, since the attribute query below may overwrite it.
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
            // The open follows links, but this query describes the link itself: a reparse point
            // found here has a target that is missing.
            const DWORD attributes = GetFileAttributesW(name.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
                return ReadFailure{Kind::BrokenLink, {}, 0};
            return ReadFailure{Kind::Missing, {}, 0};
        }
        return unreadable(error);
    }
    const DWORD type = GetFileType(file.get());
    if (type == FILE_TYPE_CHAR) return ReadFailure{Kind::Device, {}, 0};
    if (type == FILE_TYPE_PIPE) return ReadFailure{Kind::Fifo, {}, 0};
    if (type != FILE_TYPE_DISK) return ReadFailure{Kind::NotRegular, {}, 0};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info)) return unreadable(GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ReadFailure{Kind::Folder, {}, 0};
    const unsigned long long size = (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > limit) return ReadFailure{Kind::TooLarge, {}, limit};

    // The spare byte leaves room for the read that returns 0, so an unchanged file ends the loop
    // without growing the buffer.
    std::string bytes(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
        if (have == bytes.size()) {
            if (have > limit) return ReadFailure{Kind::TooLarge, {}, limit};
            // Doubles up to one byte past the bound: with limit 100 and size 10 the buffer goes
            // 11, 22, 44, 88, 101, and filling 101 proves the file too large.
            bytes.resize(std::min(limit + 1, bytes.size() * 2));
        }
        // ReadFile counts in a 32-bit DWORD, so one call asks for at most 1 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - have, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), bytes.data() + have, chunk, &got, nullptr)) return unreadable(GetLastError());
        if (got == 0) break;
        have += got;
    }
    if (have > limit) return ReadFailure{Kind::TooLarge, {}, limit};
    // Drops the unused tail, which is longer if the file shrank after its size was taken.
    bytes.resize(have);
    return bytes;
}

}  // namespace core
