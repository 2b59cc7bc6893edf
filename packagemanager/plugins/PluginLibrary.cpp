/*
 * Finds a function in a library that lies beside the engine. The folder comes from the loaded
 * module itself, then the library is opened by its full path and the entry looked up by name. Each
 * failing step writes its reason to error, logs it and gives null, so error must point to a
 * string.
 */
#include "packagemanager/plugins/PluginLibrary.h"

#include "core/log/Log.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace BramoInstaller::PackageManager {

namespace {

// The folder of the module this code was linked into: the engine library.
QString EngineFolder()
{
    Dl_info module{};
    // dladdr names the module that contains the given address, so this is the library's own folder
    // and not that of the host program. An empty result makes Resolve stop before it builds a
    // path.
    if (dladdr(reinterpret_cast<void*>(&PluginLibrary::Resolve), &module) == 0 ||
        module.dli_fname == nullptr) {
        return QString();
    }
    return QFileInfo(QFile::decodeName(module.dli_fname)).absolutePath();
}

} // namespace

void* PluginLibrary::Resolve(const QString& fileName, const char* entry, QString* error)
{
    const QString folder = EngineFolder();
    if (folder.isEmpty()) {
        *error =
            QStringLiteral("The library %1 cannot be loaded: the engine's folder is unknown").arg(fileName);
        Core::LogError(*error);
        return nullptr;
    }
    const QString path = folder + QLatin1Char('/') + fileName;
    // RTLD_NOW makes unresolved symbols fail here, with a reason, instead of at a later call;
    // RTLD_LOCAL keeps the library's symbols from serving libraries loaded afterwards. Opening the
    // same file again yields the same loaded library.
    void* library = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        // Read directly after the failed call, since dlerror reports the latest error and clears
        // it.
        const char* reason = ::dlerror();
        *error = QStringLiteral("The library %1 cannot be loaded: %2")
                     .arg(path, reason != nullptr ? QString::fromLocal8Bit(reason)
                                                  : QStringLiteral("unknown error"));
        Core::LogError(*error);
        return nullptr;
    }
    void* function = ::dlsym(library, entry);
    if (function == nullptr) {
        *error = QStringLiteral("The library %1 cannot be used: it has no entry %2")
                     .arg(path, QString::fromLatin1(entry));
        Core::LogError(*error);
        return nullptr;
    }
    Core::LogInfo(QStringLiteral("Loaded the library %1").arg(path));
    // The handle is not closed, because unloading the library would leave this address and
    // whatever its entry returned dangling.
    return function;
}

} // namespace BramoInstaller::PackageManager
