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

namespace {

// The keys of a unified package manifest after its header, in the order they are read.
namespace Key {
enum : int
{
    InstallSubDir,
    Permanent,
    Group,
    Visible,
    MsiInfo,
    InstallParameters,
    RepairParameters,
    RemoveParameters,
    ExitCodes,
    InstallCondition,
    InstallDir,
    Display,
    Arp,
    Coexistence,
    DetectCondition,
    PreRequisites,
    DownloadDir,
    IdeIntegration,
    MutuallyExclusiveGroup,
    IgnoreCompleteSessionErrors,
    DefaultUlvenorConsent,
    ProductTags,
    Payloads,
    Provides,
    Dependencies,
    CustomActions,
    Searchers,
    Shortcuts,
    MsiInstallProperties,
    MsiRemoveProperties,
    MsiRemoveUpgradeProperties,
    InstallSize,
    Statistics
};
} // namespace Key

const Core::Json::JsonKeys& Keys()
{
    static const Core::Json::JsonKeys keys{"installSubDir",
                                           "permanent",
                                           "group",
                                           "visible",
                                           "msiInfo",
                                           "installParameters",
                                           "repairParameters",
                                           "removeParameters",
                                           "exitCodes",
                                           "installCondition",
                                           "installDir",
                                           "display",
                                           "arp",
                                           "coexistence",
                                           "detectCondition",
                                           "preRequisites",
                                           "downloadDir",
                                           "ideIntegration",
                                           "mutuallyExclusiveGroup",
                                           "ignoreCompleteSessionErrors",
                                           "defaultUlvenorConsentOnBramoNetwork",
                                           "PushBackProductTag",
                                           "payloads",
                                           "provides",
                                           "dependencies",
                                           "customActions",
                                           "searchers",
                                           "shortcuts",
                                           "msiInstallProperties",
                                           "msiRemoveProperties",
                                           "msiRemoveUpgradeProperties",
                                           "installSize",
                                           "statistics"};
    return keys;
}

} // namespace

void Detail::ReadUnifiedPackageManifest(UnifiedPackageManifest& package, const JsonObject& root)
{
    UnifiedPackageManifest* record = &package;
    ReadManifestHeader(*record, root);

    using U = UnifiedPackageManifest;
    const Core::Json::JsonMembers members(root, Keys());
    ReadJsonField(members, Key::InstallSubDir, record, &U::SetInstallationSubDirectory,
                  &JsonValueBase::GetString);
    ReadJsonField(members, Key::Permanent, record, &U::SetPermanent, &JsonValueBase::GetBool);
    ReadJsonField(members, Key::Group, record, &U::SetGroup, &JsonValueBase::GetBool);
    ReadJsonField(members, Key::Visible, record, &U::SetVisible, &JsonValueBase::GetBool);
    ReadJsonField(members, Key::MsiInfo, record, &U::SetMsiInfo, &DeserializeMsiInfo);
    ReadJsonField(members, Key::InstallParameters, record, &U::SetInstallParameters,
                  &DeserializeExecuteParameters);
    ReadJsonField(members, Key::RepairParameters, record, &U::SetRepairParameters,
                  &DeserializeExecuteParameters);
    ReadJsonField(members, Key::RemoveParameters, record, &U::SetRemoveParameters,
                  &DeserializeExecuteParameters);
    ReadJsonField(members, Key::ExitCodes, record, &U::SetExitCodes, &DeserializeExitCodes);
    ReadJsonField(members, Key::InstallCondition, record, &U::SetInstallationCondition,
                  &DeserializeInstallationCondition);
    ReadJsonField(members, Key::InstallDir, record, &U::SetInstallationDirectory,
                  &DeserializeInstallationDirectory);
    ReadJsonField(members, Key::Display, record, &U::SetDisplay, &DeserializeDisplay);
    ReadJsonField(members, Key::Arp, record, &U::SetARP, &DeserializeARP);
    ReadJsonField(members, Key::Coexistence, record, &U::SetCoexistence, &DeserializeCoexistence);
    ReadJsonField(members, Key::DetectCondition, record, &U::SetDetectionCondition,
                  &DeserializeDetectionCondition);
    ReadJsonField<UnifiedPackageManifest>(members, Key::PreRequisites, record, &U::SetPreRequisites,
                                          &DeserializePreRequisites);
    ReadJsonField(members, Key::DownloadDir, record, &U::SetDownloadDirectory, &DeserializeDownloadDirectory);
    ReadJsonField(members, Key::IdeIntegration, record, &U::SetIDEIntegration, &DeserializeIDEIntegration);
    ReadJsonField(members, Key::MutuallyExclusiveGroup, record, &U::SetMutuallyExclusiveGroup,
                  &JsonValueBase::GetString);
    ReadJsonField(members, Key::IgnoreCompleteSessionErrors, record, &U::SetIgnoreCompleteSessionErrors,
                  &JsonValueBase::GetBool);
    ReadJsonField(members, Key::DefaultUlvenorConsent, record, &U::SetDefaultUlvenorConsentOnBramoNetwork,
                  &JsonValueBase::GetBool);
    ReadJsonArrayField(members, Key::ProductTags, record, &U::PushBackProductTag, &JsonValueBase::GetString);
    if (members.Has(Key::Payloads) && members.At(Key::Payloads).IsArray()) {
        record->ReservePayloads(members.At(Key::Payloads).ArraySize());
    }
    ReadJsonArrayField(members, Key::Payloads, record, &U::PushBackPayload, &DeserializePayload);
    ReadJsonArrayField(members, Key::Provides, record, &U::PushBackProvide, &DeserializeManifestIdentity);
    ReadJsonArrayField(members, Key::Dependencies, record, &U::PushBackDependency, &DeserializeDependency);
    ReadJsonArrayField(members, Key::CustomActions, record, &U::PushBackCustomAction,
                       &DeserializeCustomAction);
    ReadJsonArrayField(members, Key::Searchers, record, &U::PushBackSearcher, &DeserializeSearcher);
    ReadJsonArrayField(members, Key::Shortcuts, record, &U::PushBackShortcut, &DeserializeShortcut);

    const auto readProperties = [&members](int key, const auto& append) {
        if (!members.Has(key)) {
            return;
        }
        const JsonObject properties = members.At(key).GetJsonObject();
        for (const Core::Json::JsonMemberWrapper& member : properties) {
            append(member.GetName().GetString(), member.GetValue().GetString());
        }
    };
    readProperties(Key::MsiInstallProperties, [record](const QString& name, const QString& value) {
        record->PushBackMsiInstallProperty(name, value);
    });
    readProperties(Key::MsiRemoveProperties, [record](const QString& name, const QString& value) {
        record->PushBackMsiRemoveProperty(name, value);
    });
    readProperties(Key::MsiRemoveUpgradeProperties, [record](const QString& name, const QString& value) {
        record->PushBackMsiRemoveUpgradeProperty(name, value);
    });

    if (members.Has(Key::InstallSize)) {
        Detail::ReadInstallSize(*record, root);
    }

    if (members.Has(Key::Statistics)) {
        const JsonObject statistics = members.At(Key::Statistics).GetJsonObject();
        ReadJsonField(QStringLiteral("id"), record, statistics, &U::SetStatisticsId,
                      &JsonValueBase::GetString, QStringList());
    }
}

namespace {

template <typename Pointer> Pointer ReadLogged(const JsonObject& root, Pointer manifest)
{
    Core::LogInfo(QStringLiteral("Deserializing Unified Package Manifest from JSON"));
    Detail::ReadUnifiedPackageManifest(*manifest, root);
    Core::LogInfo(QStringLiteral("Deserializing Unified Package Manifest from JSON - done."));
    return manifest;
}

} // namespace

std::unique_ptr<UnifiedPackageManifest> DeserializeUnifiedPackageManifest(const JsonObject& root)
{
    return ReadLogged(root, std::make_unique<UnifiedPackageManifest>());
}

std::shared_ptr<UnifiedPackageManifest> DeserializeSharedUnifiedPackageManifest(const JsonObject& root)
{
    return ReadLogged(root, std::make_shared<UnifiedPackageManifest>());
}

template <>
std::unique_ptr<UnifiedPackageManifest>
DeserializeManifestFamily<UnifiedPackageManifest>(const JsonObject& root)
{
    return DeserializeUnifiedPackageManifest(root);
}

} // namespace BramoInstaller::DataModel
