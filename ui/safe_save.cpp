// SPDX-License-Identifier: MIT
#include "safe_save.h"

#include "core/safe_file.h"
#include "core_text.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// The step the system refused, in the window's language (the core's is English).
QString refusedStep(core::WriteFailure::Step step)
{
    using Step = core::WriteFailure::Step;
    // There is no default case, so a compiler that checks enum switches can point out a step added
    // later without a phrase here.
    switch (step) {
    case Step::None: break;
    case Step::EmptyName: return QCoreApplication::translate("ReportActions", "nie można użyć pustej nazwy pliku");
    case Step::FollowLink: return QCoreApplication::translate("ReportActions", "nie można podążyć za dowiązaniem");
    case Step::LookAt: return QCoreApplication::translate("ReportActions", "nie można sprawdzić pliku");
    case Step::CreateBeside: return QCoreApplication::translate("ReportActions", "nie można utworzyć pliku obok niego");
    case Step::Write: return QCoreApplication::translate("ReportActions", "nie można zapisać");
    case Step::WriteToDisk: return QCoreApplication::translate("ReportActions", "nie można zapisać na dysk");
    case Step::Replace: return QCoreApplication::translate("ReportActions", "nie można zastąpić pliku");
    }
    // Reached for None and for a value without a case, so the caller gets a phrase to build on
    // whatever the step; it is the same text as for Write.
    return QCoreApplication::translate("ReportActions", "nie można zapisać");
}

// In the report actions' context, where these texts were first written and translated.
QString failureText(const core::WriteFailure& failure)
{
    using Kind = core::WriteFailure::Kind;
    // Every kind but System is a whole sentence by itself, and the failure's step and reason are
    // then not used.
    switch (failure.kind) {
    case Kind::Folder: return QCoreApplication::translate("ReportActions", "To jest folder, a nie plik.");
    case Kind::Device: return QCoreApplication::translate("ReportActions", "To jest urządzenie, a nie zwykły plik.");
    case Kind::Fifo: return QCoreApplication::translate("ReportActions", "To jest potok nazwany (FIFO), a nie zwykły plik.");
    case Kind::Socket: return QCoreApplication::translate("ReportActions", "To jest gniazdo, a nie zwykły plik.");
    case Kind::BrokenLink: return QCoreApplication::translate("ReportActions", "To jest dowiązanie symboliczne do nieistniejącego pliku.");
    case Kind::NotRegular: return QCoreApplication::translate("ReportActions", "To nie jest zwykły plik.");
    case Kind::System: break;
    }
    // With the step Write and a reason "abc" this gives "System odmówił (nie można zapisać: abc)."
    // Step and reason are joined first and put in by one arg call, so a "%1" inside the reason
    // stays as it is.
    return QCoreApplication::translate("ReportActions", "System odmówił (%1).")
        .arg(refusedStep(failure.step) + QStringLiteral(": ") + fromCore(failure.reason));
}

}  // namespace

namespace files {

std::optional<QString> writeSafely(const QString& path, std::string_view bytes)
{
#ifdef Q_OS_WIN
    const std::string name = path.toStdString();  // UTF-8
#else
    // encodeName gives the bytes Qt itself uses for file names on this system; toStdString on that
    // byte array copies them without converting again.
    const std::string name = QFile::encodeName(path).toStdString();
#endif
    // A value here means failure, so it is dereferenced only inside this branch.
    if (const auto failure = core::writeFileAtomically(name, bytes)) return failureText(*failure);
    return std::nullopt;
}

}  // namespace files
