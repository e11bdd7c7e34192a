// SPDX-License-Identifier: MIT
#include "print_module.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>
#include <link.h>

#include <vector>

namespace printing {

namespace {

// The folders the dynamic loader searches for the program's own libraries, in
// its order: the program's run path first ($ORIGIN expanded to the program's
// folder), then the system's. dlopen() by file name alone would search from
// the code that calls it, which is not the program when a tool (a sanitizer)
// wraps dlopen().
QStringList programSearchPath()
{
    QStringList folders;
    void* program = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size;
    if (program == nullptr || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0) return folders;
    std::vector<char> buffer(size.dls_size);
    auto* info = reinterpret_cast<Dl_serinfo*>(buffer.data());
    info->dls_size = size.dls_size;
    info->dls_cnt = size.dls_cnt;
    if (dlinfo(program, RTLD_DI_SERINFO, info) != 0) return folders;
    for (unsigned int i = 0; i < info->dls_cnt; ++i) folders << QString::fromLocal8Bit(info->dls_serpath[i].dls_name);
    return folders;
}

PrintFunction* entryPoint(QString* why)
{
    static PrintFunction* loaded = nullptr;
    if (loaded != nullptr) return loaded;
    const QStringList folders = programSearchPath();
    for (const QString& folder : folders) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(kModuleFile);
        if (!QFileInfo::exists(path)) continue;
        void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            *why = QString::fromLocal8Bit(dlerror());
            return nullptr;
        }
        loaded = reinterpret_cast<PrintFunction*>(dlsym(module, kEntryPoint));
        if (loaded == nullptr) {
            *why = path + QStringLiteral(": no ") + QLatin1String(kEntryPoint);
            dlclose(module);
        }
        return loaded;
    }
    *why = QCoreApplication::translate("printing", "Brak modułu drukowania %1 (szukano w: %2).")
               .arg(QLatin1String(kModuleFile), folders.join(QStringLiteral(", ")));
    return nullptr;
}

}  // namespace

Outcome printWithDialog(const Job& job, QString* why)
{
    PrintFunction* print = entryPoint(why);
    return print != nullptr ? print(job) : Outcome::Failed;
}

}  // namespace printing
