/*
 * Sets the manifest's type on construction and collects the folder mapping, keeping the first
 * target for each key.
 */
#include "core/manifest/FileListManifest.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

FileListManifest::FileListManifest()
{
    SetType(ManifestType::FileListManifest);
}

void FileListManifest::InsertFolderMapping(const QString& key, const QString& value)
{
    // QMap::insert would overwrite an existing value, so the key is looked up first and the
    // earlier target survives.
    const auto existing = folderMapping.constFind(key);
    if (existing != folderMapping.constEnd()) {
        Core::LogWarning(
            QStringLiteral(
                "<FileListManifest::InsertFolderMapping>. folderMapping already has value [%1] for "
                "key [%2]")
                .arg(existing.value(), key));
        return;
    }
    folderMapping.insert(key, value);
}

} // namespace BramoInstaller::DataModel
