#include "core/manifest/reader/InstallationDirectoryReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/RoleDependentDataReader.h"

#include <utility>

namespace BramoInstaller::DataModel {

namespace {

const QString LinuxKey = QStringLiteral("linux");
const QString WindowsKey = QStringLiteral("windows");
const QString MacKey = QStringLiteral("mac");

} // namespace

InstallationDirectory DeserializeInstallationDirectory(const Core::Json::JsonObject& object)
{
    using Directory = InstallationDirectory;
    Directory directory;
    const QStringList required;
    ReadJsonField(QStringLiteral("id"), &directory, object, &Directory::SetId,
                  &Core::Json::JsonValueBase::GetString, required);
    ReadJsonField(LinuxKey, &directory, object, &Directory::SetLinuxPath, &DeserializeRoleDependentData,
                  required);
    ReadJsonField(WindowsKey, &directory, object, &Directory::SetWindowsPath, &DeserializeRoleDependentData,
                  required);
    ReadJsonField(MacKey, &directory, object, &Directory::SetMacPath, &DeserializeRoleDependentData,
                  required);
    ReadJsonField(QStringLiteral("fixed"), &directory, object, &Directory::SetFixed,
                  &Core::Json::JsonValueBase::GetBool, required);

    using Setter = void (Directory::*)(const QString&);
    const std::pair<const QString&, Setter> restrictions[] = {
        {LinuxKey, &Directory::SetLinuxPathRestrictions},
        {MacKey, &Directory::SetMacPathRestrictions},
        {WindowsKey, &Directory::SetWindowsPathRestrictions},
    };
    const QString symbolsKey = QStringLiteral("notAllowedSymbols");
    for (const auto& [key, setter] : restrictions) {
        if (!object.HasMember(key)) {
            continue;
        }
        const Core::Json::JsonObject platform = object.At(key).GetJsonObject();
        if (platform.HasMember(symbolsKey)) {
            (directory.*setter)(platform.At(symbolsKey).GetString());
        }
    }
    return directory;
}

} // namespace BramoInstaller::DataModel
