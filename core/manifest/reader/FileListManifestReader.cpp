#include "core/manifest/reader/FileListManifestReader.h"

#include "core/json/JsonMemberWrapper.h"
#include "core/log/Log.h"
#include "core/manifest/reader/CheckSumReader.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/ManifestHeaderReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

std::unique_ptr<FileListManifest> DeserializeFileListManifest(const JsonObject& root)
{
    Core::LogInfo(QStringLiteral("Deserializing File List Manifest from JSON"));
    auto manifest = std::make_unique<FileListManifest>();
    ReadManifestHeaderOfType(*manifest, root, ManifestType::FileListManifest);
    ReadJsonField(QStringLiteral("versionedFilesSupport"), manifest.get(), root,
                  &FileListManifest::SetVersionedFilesSupport, &JsonValueBase::GetBool, QStringList());

    const QString filesKey = QStringLiteral("files");
    if (root.HasMember(filesKey) && root.At(filesKey).IsArray()) {
        const JsonValueBase files = root.At(filesKey);
        const QString nameKey = QStringLiteral("fileName");
        const QString sharedKey = QStringLiteral("shared");
        const unsigned count = files.ArraySize();
        for (unsigned i = 0; i < count; ++i) {
            const JsonObject entry = files.At(i).GetJsonObject();
            if (!entry.HasMember(nameKey)) {
                continue;
            }
            File file;
            file.SetFileName(entry.At(nameKey).GetString());
            if (entry.HasMember(sharedKey)) {
                file.SetShared(entry.At(sharedKey).GetBool());
            }
            const QList<CheckSum> checkSums = DeserializeCheckSums(entry);
            for (const CheckSum& checkSum : checkSums) {
                file.PushBackCheckSum(checkSum);
            }
            manifest->AppendFile(file);
        }
    }

    const QString mappingKey = QStringLiteral("folderMapping");
    if (root.HasMember(mappingKey) && root.At(mappingKey).IsObject()) {
        const JsonObject mapping = root.At(mappingKey).GetJsonObject();
        for (const Core::Json::JsonMemberWrapper& member : mapping) {
            const QString name = member.GetName().GetString();
            const QString target = member.GetValue().GetString();
            if (!name.isEmpty() && !target.isEmpty()) {
                manifest->InsertFolderMapping(name, target);
            }
        }
    }

    Core::LogInfo(QStringLiteral("Deserializing File List Manifest from JSON - done."));
    return manifest;
}

template <>
std::unique_ptr<FileListManifest> DeserializeManifestFamily<FileListManifest>(const JsonObject& root)
{
    return DeserializeFileListManifest(root);
}

} // namespace BramoInstaller::DataModel
