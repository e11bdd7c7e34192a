// SPDX-License-Identifier: MIT
// The single window's pipe on Windows: one per user and session, named after
// the user's security identifier.
#include "platform/single_window.h"

#include <windows.h>
#include <sddl.h>

#include <vector>

namespace platform::detail {

namespace {

// The user a process runs as, as its token's user entry; empty when it cannot be read.
std::vector<unsigned char> processUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    const bool read = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    if (!read) user.clear();
    return user;
}

PSID sidOf(std::vector<unsigned char>& user) { return reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid; }

bool sameUser(DWORD processId)
{
    std::vector<unsigned char> own = processUser(GetCurrentProcess());
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) return false;
    std::vector<unsigned char> other = processUser(process);
    CloseHandle(process);
    return !own.empty() && !other.empty() && EqualSid(sidOf(own), sidOf(other));
}

}  // namespace

QString userSocketName()
{
    std::vector<unsigned char> user = processUser(GetCurrentProcess());
    LPWSTR text = nullptr;
    if (user.empty() || !ConvertSidToStringSidW(sidOf(user), &text)) return {};
    const QString sid = QString::fromWCharArray(text);
    LocalFree(text);
    DWORD session = 0;
    ProcessIdToSessionId(GetCurrentProcessId(), &session);
    return QStringLiteral("nity-window-%1-%2").arg(sid).arg(session);
}

bool peerIsThisUser(qintptr descriptor)
{
    const auto pipe = reinterpret_cast<HANDLE>(descriptor);
    ULONG id = 0;
    // The other end is the server for a client, the client for a server.
    if (!GetNamedPipeServerProcessId(pipe, &id) || id == GetCurrentProcessId())
        if (!GetNamedPipeClientProcessId(pipe, &id)) return false;
    return sameUser(id);
}

void allowPeerToComeForward(qintptr descriptor)
{
    ULONG id = 0;
    if (GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(descriptor), &id)) AllowSetForegroundWindow(id);
}

}  // namespace platform::detail
