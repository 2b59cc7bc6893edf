#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/InstallationSizeReader.h"
#include "core/manifest/reader/ManifestHeaderReader.h"

BRAMO_SCHEMA_TYPE_NAME(DataModel::UnifiedPackageManifest)

namespace BramoInstaller::DataModel {

std::unique_ptr<UnifiedPackageManifest>
DeserializeUnifiedPackageManifest(const Core::Json::JsonObject& object)
{
    auto manifest = std::make_unique<UnifiedPackageManifest>();
    ReadManifestHeader(*manifest, object);
    const QString installSize = QStringLiteral("installSize");
    if (object.HasMember(installSize)) {
        const Core::Json::JsonObject sizes = object.At(installSize).GetJsonObject();
        ReadJsonField(QStringLiteral("installDir"), manifest.get(), sizes,
                      &UnifiedPackageManifest::SetInstallationDirectorySize,
                      &Core::Json::JsonValueBase::GetInt64, QStringList());
        for (const InstallationSize& size : DeserializeAdditionalDirectorySizes(sizes)) {
            manifest->PushBackAdditionalDirectorySize(size);
        }
    }
    return manifest;
}

} // namespace BramoInstaller::DataModel
