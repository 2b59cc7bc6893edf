#pragma once

#include "core/manifest/ManifestEnums.h"
#include "core/version/VersionRange.h"

#include <QList>
#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class SupportedIDE;
SupportedIDE DeserializeSupportedIDE(const Core::Json::JsonObject& object);

/// One IDE, with the range of its versions, that a package needs. Filled by the manifest readers.
class SupportedIDE
{
public:
    SupportedIDE() = default;

    IDE GetIDE() const { return ide; }
    Core::VersionRange GetVersion() const { return version; }

protected:
    /// Any text containing "eclipse" is Eclipse; "vs2019" or "visualstudio2019" (any case) and their
    /// siblings name Visual Studio releases; "xcode" is Xcode. Another text stores Unknown and throws
    /// LogicErrorException "Incorrect IDE: <text>".
    void SetIDE(const QString& text);
    void SetVersion(const QString& text);

private:
    friend SupportedIDE DeserializeSupportedIDE(const Core::Json::JsonObject& object);

    IDE ide = IDE::Unknown;
    Core::VersionRange version;
};

/// Whether the list holds the same IDE with an equal range.
bool ContainsSupportedIDE(const QList<SupportedIDE>& list, const SupportedIDE& ide);

} // namespace BramoInstaller::DataModel
