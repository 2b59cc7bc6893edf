#include "core/manifest/reader/UnifiedPackageManifestReader.h"

#include "core/json/JsonMemberWrapper.h"
#include "core/log/Log.h"
#include "core/manifest/reader/ConditionReader.h"
#include "core/manifest/reader/DisplayReader.h"
#include "core/manifest/reader/DownloadDirectoryReader.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/InstallationConditionReader.h"
#include "core/manifest/reader/InstallationDirectoryReader.h"
#include "core/manifest/reader/InstallationSizeReader.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "core/manifest/reader/PayloadReader.h"
#include "core/manifest/reader/PreRequisitesReader.h"
#include "core/manifest/reader/SearcherReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

namespace Detail {

void ReadInstallSize(UnifiedPackageManifest& record, const JsonObject& root)
{
    const QString key = QStringLiteral("installSize");
    if (!root.HasMember(key)) {
        return;
    }
    const JsonObject installSize = root.At(key).GetJsonObject();
    ReadJsonField(QStringLiteral("installDir"), &record, installSize,
                  &UnifiedPackageManifest::SetInstallationDirectorySize, &JsonValueBase::GetInt64,
                  QStringList());
    const QList<InstallationSize> sizes = DeserializeAdditionalDirectorySizes(installSize);
    for (const InstallationSize& size : sizes) {
        record.PushBackAdditionalDirectorySize(size);
    }
}

} // namespace Detail

std::unique_ptr<UnifiedPackageManifest> DeserializeUnifiedPackageManifest(const JsonObject& root)
{
    Core::LogInfo(QStringLiteral("Deserializing Unified Package Manifest from JSON"));
    auto manifest = std::make_unique<UnifiedPackageManifest>();
    UnifiedPackageManifest* record = manifest.get();
    ReadManifestHeader(*record, root);

    using U = UnifiedPackageManifest;
    const QStringList none;
    ReadJsonField(QStringLiteral("installSubDir"), record, root, &U::SetInstallationSubDirectory,
                  &JsonValueBase::GetString, none);
    ReadJsonField(QStringLiteral("permanent"), record, root, &U::SetPermanent, &JsonValueBase::GetBool, none);
    ReadJsonField(QStringLiteral("group"), record, root, &U::SetGroup, &JsonValueBase::GetBool, none);
    ReadJsonField(QStringLiteral("visible"), record, root, &U::SetVisible, &JsonValueBase::GetBool, none);
    ReadJsonField(QStringLiteral("msiInfo"), record, root, &U::SetMsiInfo, &DeserializeMsiInfo, none);
    ReadJsonField(QStringLiteral("installParameters"), record, root, &U::SetInstallParameters,
                  &DeserializeExecuteParameters, none);
    ReadJsonField(QStringLiteral("repairParameters"), record, root, &U::SetRepairParameters,
                  &DeserializeExecuteParameters, none);
    ReadJsonField(QStringLiteral("removeParameters"), record, root, &U::SetRemoveParameters,
                  &DeserializeExecuteParameters, none);
    ReadJsonField(QStringLiteral("exitCodes"), record, root, &U::SetExitCodes, &DeserializeExitCodes, none);
    ReadJsonField(QStringLiteral("installCondition"), record, root, &U::SetInstallationCondition,
                  &DeserializeInstallationCondition, none);
    ReadJsonField(QStringLiteral("installDir"), record, root, &U::SetInstallationDirectory,
                  &DeserializeInstallationDirectory, none);
    ReadJsonField(QStringLiteral("display"), record, root, &U::SetDisplay, &DeserializeDisplay, none);
    ReadJsonField(QStringLiteral("arp"), record, root, &U::SetARP, &DeserializeARP, none);
    ReadJsonField(QStringLiteral("coexistence"), record, root, &U::SetCoexistence, &DeserializeCoexistence,
                  none);
    ReadJsonField(QStringLiteral("detectCondition"), record, root, &U::SetDetectionCondition,
                  &DeserializeDetectionCondition, none);
    ReadJsonField<UnifiedPackageManifest>(QStringLiteral("preRequisites"), record, root, &U::SetPreRequisites,
                                          &DeserializePreRequisites, none);
    ReadJsonField(QStringLiteral("downloadDir"), record, root, &U::SetDownloadDirectory,
                  &DeserializeDownloadDirectory, none);
    ReadJsonField(QStringLiteral("ideIntegration"), record, root, &U::SetIDEIntegration,
                  &DeserializeIDEIntegration, none);
    ReadJsonField(QStringLiteral("mutuallyExclusiveGroup"), record, root, &U::SetMutuallyExclusiveGroup,
                  &JsonValueBase::GetString, none);
    ReadJsonField(QStringLiteral("ignoreCompleteSessionErrors"), record, root,
                  &U::SetIgnoreCompleteSessionErrors, &JsonValueBase::GetBool, none);
    ReadJsonField(QStringLiteral("defaultUlvenorConsentOnBramoNetwork"), record, root,
                  &U::SetDefaultUlvenorConsentOnBramoNetwork, &JsonValueBase::GetBool, none);
    ReadJsonArrayField(QStringLiteral("PushBackProductTag"), root, record, &U::PushBackProductTag,
                       &JsonValueBase::GetString, none);
    ReadJsonArrayField(QStringLiteral("payloads"), root, record, &U::PushBackPayload, &DeserializePayload,
                       none);
    ReadJsonArrayField(QStringLiteral("provides"), root, record, &U::PushBackProvide,
                       &DeserializeManifestIdentity, none);
    ReadJsonArrayField(QStringLiteral("dependencies"), root, record, &U::PushBackDependency,
                       &DeserializeDependency, none);
    ReadJsonArrayField(QStringLiteral("customActions"), root, record, &U::PushBackCustomAction,
                       &DeserializeCustomAction, none);
    ReadJsonArrayField(QStringLiteral("searchers"), root, record, &U::PushBackSearcher, &DeserializeSearcher,
                       none);
    ReadJsonArrayField(QStringLiteral("shortcuts"), root, record, &U::PushBackShortcut, &DeserializeShortcut,
                       none);

    const auto readProperties = [&root](const QString& key, const auto& append) {
        if (!root.HasMember(key)) {
            return;
        }
        const JsonObject properties = root.At(key).GetJsonObject();
        for (const Core::Json::JsonMemberWrapper& member : properties) {
            append(member.GetName().GetString(), member.GetValue().GetString());
        }
    };
    readProperties(QStringLiteral("msiInstallProperties"),
                   [record](const QString& name, const QString& value) {
                       record->PushBackMsiInstallProperty(name, value);
                   });
    readProperties(QStringLiteral("msiRemoveProperties"),
                   [record](const QString& name, const QString& value) {
                       record->PushBackMsiRemoveProperty(name, value);
                   });
    readProperties(QStringLiteral("msiRemoveUpgradeProperties"),
                   [record](const QString& name, const QString& value) {
                       record->PushBackMsiRemoveUpgradeProperty(name, value);
                   });

    Detail::ReadInstallSize(*record, root);

    const QString statisticsKey = QStringLiteral("statistics");
    if (root.HasMember(statisticsKey)) {
        const JsonObject statistics = root.At(statisticsKey).GetJsonObject();
        ReadJsonField(QStringLiteral("id"), record, statistics, &U::SetStatisticsId,
                      &JsonValueBase::GetString, none);
    }

    Core::LogInfo(QStringLiteral("Deserializing Unified Package Manifest from JSON - done."));
    return manifest;
}

template <>
std::unique_ptr<UnifiedPackageManifest>
DeserializeManifestFamily<UnifiedPackageManifest>(const JsonObject& root)
{
    return DeserializeUnifiedPackageManifest(root);
}

} // namespace BramoInstaller::DataModel
