// SPDX-License-Identifier: MIT
#include "safe_save.h"

#include "core/safe_file.h"
#include "core_text.h"
#include "platform/native_path.h"

#include <QCoreApplication>

namespace {

// In the report actions' context, where these texts were first written and translated.
QString failureText(const core::WriteFailure& failure)
{
    using Kind = core::WriteFailure::Kind;
    switch (failure.kind) {
    case Kind::Folder: return QCoreApplication::translate("ReportActions", "To jest folder, a nie plik.");
    case Kind::Device: return QCoreApplication::translate("ReportActions", "To jest urządzenie, a nie zwykły plik.");
    case Kind::Fifo: return QCoreApplication::translate("ReportActions", "To jest potok nazwany (FIFO), a nie zwykły plik.");
    case Kind::Socket: return QCoreApplication::translate("ReportActions", "To jest gniazdo, a nie zwykły plik.");
    case Kind::BrokenLink: return QCoreApplication::translate("ReportActions", "To jest dowiązanie symboliczne do nieistniejącego pliku.");
    case Kind::NotRegular: return QCoreApplication::translate("ReportActions", "To nie jest zwykły plik.");
    case Kind::ReadOnly: return QCoreApplication::translate("ReportActions", "To plik tylko do odczytu.");
    case Kind::OtherOwner: return QCoreApplication::translate("ReportActions", "Ten plik należy do innego użytkownika.");
    case Kind::System: break;
    }
    // The step in the language in use, as the core names it, and the system's own reason.
    return QCoreApplication::translate("ReportActions", "System odmówił (%1).").arg(fromCore(core::describe(failure)));
}

}  // namespace

namespace files {

std::optional<QString> writeSafely(const QString& path, std::string_view bytes)
{
    if (const auto failure = core::writeFileAtomically(platform::nativePath(path), bytes)) return failureText(*failure);
    return std::nullopt;
}

}  // namespace files
