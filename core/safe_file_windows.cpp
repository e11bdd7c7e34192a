// SPDX-License-Identifier: MIT
// The whole-file writer on Windows: the target's kind from its handle, the new
// file created with CREATE_NEW and marked to be deleted while it is written
// (so that Ctrl+C, a closed console or an ended process leaves nothing behind:
// the system deletes it as the last handle closes), FlushFileBuffers, the mark
// taken off, MoveFileExW over the target.
#include "core/safe_file.h"
#include "core/windows_text.h"

#include <random>

namespace core {

namespace {

WriteFailure systemFailure(WriteFailure::Step step, DWORD error) { return core::systemFailure(step, windowsReason(error)); }

// Whether the file goes when its last handle closes.
bool markDeleted(HANDLE file, bool deleted)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleted ? TRUE : FALSE;
    return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

// ".nity-XXXXXXXXXXXX.tmp" in the target's folder, whatever the target's length.
std::wstring temporaryBeside(const std::wstring& target)
{
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::wstring suffix(12, L'x');
    for (wchar_t& c : suffix) c = kLetters[random() % (sizeof kLetters / sizeof kLetters[0] - 1)];
    const std::size_t slash = target.find_last_of(L"\\/");
    const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    return target.substr(0, nameStart) + L".nity-" + suffix + L".tmp";
}

}  // namespace

std::optional<WriteFailure> writeFileAtomically(const std::string& path, std::string_view bytes)
{
    if (path.empty()) return systemFailure(WriteFailure::Step::EmptyName, ERROR_INVALID_NAME);
    std::wstring target = wide(path);
    // What the target is, following a link to what it names.
    HANDLE existing = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        const DWORD type = GetFileType(existing);
        BY_HANDLE_FILE_INFORMATION info{};
        const bool known = GetFileInformationByHandle(existing, &info) != 0;
        wchar_t finalPath[MAX_PATH * 4];
        const DWORD finalLength = GetFinalPathNameByHandleW(existing, finalPath, MAX_PATH * 4, FILE_NAME_NORMALIZED);
        CloseHandle(existing);
        if (type == FILE_TYPE_CHAR) return WriteFailure{WriteFailure::Kind::Device, {}, {}, {}};
        if (type == FILE_TYPE_PIPE) return WriteFailure{WriteFailure::Kind::Fifo, {}, {}, {}};
        if (type != FILE_TYPE_DISK) return WriteFailure{WriteFailure::Kind::NotRegular, {}, {}, {}};
        if (known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return WriteFailure{WriteFailure::Kind::Folder, {}, {}, {}};
        // Windows' own read-only mark: MoveFileExW would not replace it either, with a vaguer reason.
        if (known && (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
            return WriteFailure{WriteFailure::Kind::ReadOnly, {}, {}, {}};
        if (finalLength > 0 && finalLength < MAX_PATH * 4) target.assign(finalPath, finalLength);
    } else {
        const DWORD error = GetLastError();
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return WriteFailure{WriteFailure::Kind::BrokenLink, {}, {}, {}};
        if (error != ERROR_FILE_NOT_FOUND) return systemFailure(WriteFailure::Step::LookAt, error);
    }

    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = temporaryBeside(target);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) return systemFailure(WriteFailure::Step::CreateBeside, GetLastError());
    // A file system without the mark still gets the file; only an abrupt end would leave it
    // (as it would in the moment between the file's making and its mark).
    const bool marked = markDeleted(file, true);

    auto abandon = [&](WriteFailure::Step step, DWORD error) {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        DeleteFileW(temporary.c_str());
        return systemFailure(step, error);
    };
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return abandon(WriteFailure::Step::Write, GetLastError());
        bytes.remove_prefix(written);
    }
    if (!FlushFileBuffers(file)) return abandon(WriteFailure::Step::WriteToDisk, GetLastError());
    if (marked && !markDeleted(file, false)) return abandon(WriteFailure::Step::WriteToDisk, GetLastError());
    CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return abandon(WriteFailure::Step::Replace, GetLastError());
    return std::nullopt;
}

}  // namespace core
