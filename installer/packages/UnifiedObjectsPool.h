#pragma once

#include "core/installclient/Index.h"
#include "core/log/Log.h"
#include "core/version/VersionRange.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace BramoInstaller::InstallClient {

namespace Detail {
void LogPoolAddition(const Index& index);
void LogLatestSearch(const QString& id, const Core::VersionRange& range);
} // namespace Detail

/// Objects that stand for manifests, one per (id, version, language), owned by the pool for its whole
/// life. Nothing is ever replaced or removed: a later object under a taken key is dropped, so every
/// manifest is loaded once and every component is one shared node. Walks go by id, then version, then
/// language, each ascending (ids and languages by code unit, case-sensitive). Not for two threads at once.
template <typename T> class UnifiedObjectsPool
{
public:
    using Languages = std::map<QString, std::unique_ptr<T>>;
    using Versions = std::map<Core::Version, Languages>;

    UnifiedObjectsPool() = default;
    UnifiedObjectsPool(const UnifiedObjectsPool&) = delete;
    UnifiedObjectsPool& operator=(const UnifiedObjectsPool&) = delete;

    /// Builds a candidate from the arguments and keeps it unless its Index is taken; answers the pooled
    /// object. A candidate that throws while it is built or asked for its Index leaves the pool unchanged.
    template <typename... Args> T* Add(Args&&... arguments)
    {
        auto candidate = std::make_unique<T>(std::forward<Args>(arguments)...);
        const Index index = candidate->GetIndex();
        std::unique_ptr<T>& slot = Slot(index);
        if (!slot) {
            Store(slot, index, std::move(candidate));
        }
        return slot.get();
    }
    /// Add with the Index given by the caller and the object built only when the key is free.
    template <typename... Args> T* GetOrAdd(const Index& index, Args&&... arguments)
    {
        std::unique_ptr<T>& slot = Slot(index);
        if (!slot) {
            Store(slot, index, std::make_unique<T>(std::forward<Args>(arguments)...));
        }
        return slot.get();
    }
    /// Stores a copy of the value under the index unless it is taken.
    T* AddCopy(const Index& index, const T& value) { return GetOrAdd(index, value); }

    /// The object under exactly this key, or null.
    T* Find(const QString& id, const Core::Version& version, const QString& language) const
    {
        Core::LogInfo(
            QStringLiteral("Search object in pool: %1,v=%2,l=%3.").arg(id, version.ToString(), language));
        Core::LogInfo(QStringLiteral("Search for id '%1'.").arg(id));
        const auto versions = objects.find(id);
        if (versions == objects.end()) {
            return nullptr;
        }
        Core::LogInfo(QStringLiteral("Search for version '%1'.").arg(version.ToString()));
        const auto languages = versions->second.find(version);
        if (languages == versions->second.end()) {
            return nullptr;
        }
        Core::LogInfo(QStringLiteral("Search for language '%1'.").arg(language));
        const auto object = languages->second.find(language);
        if (object == languages->second.end() || !object->second) {
            return nullptr;
        }
        Core::LogInfo(QStringLiteral("Object found."));
        return object->second.get();
    }

    /// The object of the greatest version of the id that the range accepts (its first language), or null.
    T* GetLatest(const QString& id, const Core::VersionRange& range) const
    {
        Detail::LogLatestSearch(id, range);
        const auto versions = objects.find(id);
        if (versions == objects.end()) {
            Core::LogInfo(QStringLiteral("No unified package with ID '%1' found.").arg(id));
            return nullptr;
        }
        Core::LogInfo(QStringLiteral("Search for latest version in '%1'.").arg(range.ToString()));
        T* result = nullptr;
        Core::Version best;
        for (const auto& [version, languages] : versions->second) {
            Core::LogInfo(QStringLiteral("Found version '%1'.").arg(version.ToString()));
            if (range.MatchRange(version) && best < version) {
                if (T* first = FirstOf(languages)) {
                    best = version;
                    result = first;
                }
            }
        }
        if (result == nullptr) {
            Core::LogInfo(QStringLiteral("No unified package with ID '%1' found that satisfies range '%2'")
                              .arg(id, range.ToString()));
            return nullptr;
        }
        Core::LogInfo(QStringLiteral("Version '%2' of '%1' is the latest found that satisfies the range '%3'")
                          .arg(id, best.ToString(), range.ToString()));
        return result;
    }

    void ForEach(const std::function<void(T*)>& function) const
    {
        for (const auto& [id, versions] : objects) {
            for (const auto& [version, languages] : versions) {
                ForEachLanguage(languages, function);
            }
        }
    }
    /// ForEach with the key each object is stored under, known without asking the object.
    void ForEachIndexed(const std::function<void(const Index&, T*)>& function) const
    {
        for (const auto& [id, versions] : objects) {
            for (const auto& [version, languages] : versions) {
                for (const auto& [language, object] : languages) {
                    if (object) {
                        function(Index{id, version, language}, object.get());
                    }
                }
            }
        }
    }
    /// Every object of the id whose version the range accepts, all languages.
    void ForEachInRange(const QString& id, const Core::VersionRange& range,
                        const std::function<void(T*)>& function) const
    {
        const auto versions = objects.find(id);
        if (versions == objects.end()) {
            return;
        }
        for (const auto& [version, languages] : versions->second) {
            if (range.MatchRange(version)) {
                ForEachLanguage(languages, function);
            }
        }
    }

    /// How many objects were stored.
    int GetCount() const { return count; }

private:
    std::unique_ptr<T>& Slot(const Index& index) { return objects[index.id][index.version][index.language]; }
    void Store(std::unique_ptr<T>& slot, const Index& index, std::unique_ptr<T> object)
    {
        Detail::LogPoolAddition(index);
        slot = std::move(object);
        ++count;
    }
    static T* FirstOf(const Languages& languages)
    {
        for (const auto& entry : languages) {
            if (entry.second) {
                return entry.second.get();
            }
        }
        return nullptr;
    }
    static void ForEachLanguage(const Languages& languages, const std::function<void(T*)>& function)
    {
        for (const auto& entry : languages) {
            if (entry.second) {
                function(entry.second.get());
            }
        }
    }

    std::map<QString, Versions> objects;
    int count = 0;
};

} // namespace BramoInstaller::InstallClient
