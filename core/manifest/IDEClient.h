/*
 * Provides the common base for the blocks of the different development environments: a list of
 * supported versions and a list of plug-ins. Version text goes through a ParseSupportedVersion
 * overload chosen by V, so the same template handles single versions and ranges.
 */
#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/VersionRangeText.h"
#include "core/version/Version.h"
#include "core/version/VersionRange.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

// Forward declarations are enough for the friend lines below; including Eclipse.h here would be
// circular, since it includes this header.
class Eclipse;
class VisualStudio;
class Xcode;
Eclipse DeserializeEclipse(const Core::Json::JsonObject& object);
VisualStudio DeserializeVisualStudio(const Core::Json::JsonObject& object);
Xcode DeserializeXcode(const Core::Json::JsonObject& object);

namespace Detail {
// The out parameter exists to select the overload, as a return type could not. Another type for V
// needs an overload of its own.
inline void ParseSupportedVersion(const QString& text, Core::Version& out)
{
    out = Core::Version(text);
}
inline void ParseSupportedVersion(const QString& text, Core::VersionRange& out)
{
    out = ParseVersionRangeText(text);
}
} // namespace Detail

/// One development environment's block: the environment versions a package supports (V) and its plug-ins (P).
template <typename V, typename P> class IDEClient
{
public:
    IDEClient() = default;
    // Copy and move are spelled out because declaring the destructor would otherwise suppress the
    // implicit moves.
    IDEClient(const IDEClient&) = default;
    IDEClient(IDEClient&&) = default;
    IDEClient& operator=(const IDEClient&) = default;
    IDEClient& operator=(IDEClient&&) = default;
    virtual ~IDEClient() = default;

    QList<V> GetSupportedVersions() const { return supportedVersions; }
    QList<P> GetPackages() const { return packages; }

protected:
    /// Parsed as V; repeats are kept.
    void PushBackSupportedVersion(const QString& text)
    {
        V parsed;
        // Parsing comes before the append, so if it throws, the list stays unchanged.
        Detail::ParseSupportedVersion(text, parsed);
        supportedVersions.append(parsed);
    }
    void PushBackPackage(const P& package) { packages.append(package); }

private:
    friend Eclipse DeserializeEclipse(const Core::Json::JsonObject& object);
    friend VisualStudio DeserializeVisualStudio(const Core::Json::JsonObject& object);
    friend Xcode DeserializeXcode(const Core::Json::JsonObject& object);

    QList<V> supportedVersions;
    QList<P> packages;
};

} // namespace BramoInstaller::DataModel
