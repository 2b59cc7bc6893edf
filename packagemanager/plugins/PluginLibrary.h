#pragma once

#include <QString>

#include <utility>

namespace BramoInstaller::PackageManager {

/// A library of the engine's own that carries what few runs need (and the system libraries that only it
/// links), loaded on first use from the folder the engine itself was loaded from, by absolute path, so no
/// search path can put another library in its place. A loaded library stays until the process ends.
class PluginLibrary
{
public:
    /// The address of the C function entry of the library fileName beside the engine; nothing, with the
    /// reason in error, when the library is missing, cannot be loaded or lacks the entry.
    static void* Resolve(const QString& fileName, const char* entry, QString* error);

    /// What the entry of type Entry (a function without arguments) answers, or nothing with the reason.
    template <typename Entry> struct Loaded
    {
        decltype(std::declval<Entry>()()) value = nullptr;
        QString error;
    };

    /// Loads the library and calls its entry once; keep the answer for the rest of the process.
    template <typename Entry> static Loaded<Entry> Load(const QString& fileName, const char* entryName)
    {
        Loaded<Entry> loaded;
        const auto entry = reinterpret_cast<Entry>(Resolve(fileName, entryName, &loaded.error));
        if (entry != nullptr) {
            loaded.value = entry();
        }
        return loaded;
    }
};

} // namespace BramoInstaller::PackageManager
