#include "core/manifest/reader/DownloadDirectoryReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/RoleDependentDataReader.h"

namespace BramoInstaller::DataModel {

DownloadDirectory DeserializeDownloadDirectory(const Core::Json::JsonObject& object)
{
    DownloadDirectory directory;
    const QStringList required;
    ReadJsonField(QStringLiteral("linux"), &directory, object, &DownloadDirectory::SetLinuxPath,
                  &DeserializeRoleDependentData, required);
    ReadJsonField(QStringLiteral("windows"), &directory, object, &DownloadDirectory::SetWindowsPath,
                  &DeserializeRoleDependentData, required);
    ReadJsonField(QStringLiteral("mac"), &directory, object, &DownloadDirectory::SetMacPath,
                  &DeserializeRoleDependentData, required);
    return directory;
}

} // namespace BramoInstaller::DataModel
