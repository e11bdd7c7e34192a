#include "print_module.h"

#include <dlfcn.h>

namespace printing {

namespace {

PrintFunction* entryPoint(QString* why)
{
    static PrintFunction* loaded = nullptr;
    if (loaded != nullptr) return loaded;
    // By file name alone: the dynamic loader looks in the program's run path.
    void* module = dlopen(kModuleFile, RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) loaded = reinterpret_cast<PrintFunction*>(dlsym(module, kEntryPoint));
    if (loaded == nullptr) {
        const char* error = dlerror();
        *why = QString::fromLocal8Bit(error != nullptr ? error : kEntryPoint);
        if (module != nullptr) dlclose(module);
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
