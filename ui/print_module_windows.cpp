// SPDX-License-Identifier: MIT
// The printing module on Windows: nity-print.dll from the program's own folder,
// loaded by its full path (no search of the current folder or PATH).
#include "print_module.h"

#include <QCoreApplication>
#include <QDir>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace printing {

namespace {

PrintFunction* entryPoint(QString* why)
{
    static PrintFunction* loaded = nullptr;
    if (loaded != nullptr) return loaded;
    const QString path = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                                  QLatin1String(kModuleFile));
    // The module's own imports (Qt6PrintSupport.dll) are found beside it.
    HMODULE module = LoadLibraryExW(reinterpret_cast<const wchar_t*>(path.utf16()), nullptr,
                                    LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        *why = QCoreApplication::translate("printing", "Brak modułu drukowania %1 (błąd %2).").arg(path).arg(GetLastError());
        return nullptr;
    }
    loaded = reinterpret_cast<PrintFunction*>(reinterpret_cast<void*>(GetProcAddress(module, kEntryPoint)));
    if (loaded == nullptr) {
        *why = path + QStringLiteral(": no ") + QLatin1String(kEntryPoint);
        FreeLibrary(module);
    }
    return loaded;
}

}  // namespace

Outcome printWithDialog(const Job& job, QString* why)
{
    PrintFunction* print = entryPoint(why);
    return print != nullptr ? print(job) : Outcome::Failed;
}

}  // namespace printing
