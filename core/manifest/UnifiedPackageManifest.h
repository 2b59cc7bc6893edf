#pragma once

#include "core/manifest/ARP.h"
#include "core/manifest/Coexistence.h"
#include "core/manifest/CustomAction.h"
#include "core/manifest/Dependency.h"
#include "core/manifest/DetectionCondition.h"
#include "core/manifest/Display.h"
#include "core/manifest/DownloadDirectory.h"
#include "core/manifest/ExecuteParameters.h"
#include "core/manifest/ExitCodes.h"
#include "core/manifest/IDEIntegration.h"
#include "core/manifest/InstallationCondition.h"
#include "core/manifest/InstallationDirectory.h"
#include "core/manifest/InstallationSize.h"
#include "core/manifest/Manifest.h"
#include "core/manifest/MsiInfo.h"
#include "core/manifest/Payload.h"
#include "core/manifest/PositionIndex.h"
#include "core/manifest/PreRequisitesBase.h"
#include "core/manifest/Searcher.h"
#include "core/manifest/Shortcut.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {

class UnifiedPackageManifest;
class InstallerManifest;
class PackageManagerManifest;
std::unique_ptr<UnifiedPackageManifest> DeserializeUnifiedPackageManifest(const Core::Json::JsonObject& root);
std::unique_ptr<InstallerManifest> DeserializeInstallerManifest(const Core::Json::JsonObject& root);
std::unique_ptr<PackageManagerManifest> DeserializePackageManagerManifest(const Core::Json::JsonObject& root);

namespace Detail {
void ReadInstallSize(UnifiedPackageManifest& record, const Core::Json::JsonObject& root);
} // namespace Detail

/// One installable package: what it provides and depends on, its files, where it goes and how much room it
/// takes, how it is detected, shown, installed, repaired and removed, its prerequisites, Windows Installer
/// data, Add/Remove Programs entry, shortcuts and IDE integration. The manifest type in the header says what
/// kind of package it is (msi, exe, cup, ...). Package and content manifests hold these records shared.
class UnifiedPackageManifest : public Manifest, public PreRequisitesBase
{
public:
    UnifiedPackageManifest() = default;
    UnifiedPackageManifest(const UnifiedPackageManifest& other) = default;
    UnifiedPackageManifest(UnifiedPackageManifest&& other) = default;
    UnifiedPackageManifest& operator=(const UnifiedPackageManifest& other) = default;
    UnifiedPackageManifest& operator=(UnifiedPackageManifest&& other) = default;
    ~UnifiedPackageManifest() override;

    QList<Manifest> GetProvides() const { return provides; }
    QList<Dependency> GetDependencies() const { return dependencies; }
    QList<Payload> GetPayloads() const { return payloads; }
    qint64 GetInstallationDirectorySize() const { return installationDirectorySize; }
    QList<InstallationSize> GetAdditionalDirectorySizes() const { return additionalDirectorySizes; }
    InstallationDirectory GetInstallationDirectory() const { return installationDirectory; }
    QString GetInstallationSubDirectory() const { return installationSubDirectory; }
    DownloadDirectory GetDownloadDirectory() const { return downloadDirectory; }
    Display GetDisplay() const { return display; }
    Coexistence GetCoexistence() const { return coexistence; }
    QList<Searcher> GetSearchers() const { return searchers; }
    DetectionCondition GetDetectionCondition() const { return detectionCondition; }
    InstallationCondition GetInstallationCondition() const { return installationCondition; }
    QList<CustomAction> GetCustomActions() const { return customActions; }
    bool GetPermanent() const { return permanent; }
    bool IsVisible() const { return visible; }
    bool GetGroup() const { return group; }
    bool GetIgnoreCompleteSessionErrors() const { return ignoreCompleteSessionErrors; }
    bool GetDefaultUlvenorConsentOnBramoNetwork() const { return defaultUlvenorConsentOnBramoNetwork; }
    ExecuteParameters GetInstallParameters() const { return installParameters; }
    ExecuteParameters GetRepairParameters() const { return repairParameters; }
    ExecuteParameters GetRemoveParameters() const { return removeParameters; }
    ExitCodes GetExitCodes() const { return exitCodes; }
    QMap<QString, QString> GetMsiInstallProperties() const { return msiInstallProperties; }
    QMap<QString, QString> GetMsiRemoveProperties() const { return msiRemoveProperties; }
    QMap<QString, QString> GetMsiRemoveUpgradeProperties() const { return msiRemoveUpgradeProperties; }
    MsiInfo GetMsiInfo() const { return msiInfo; }
    ARP GetARP() const { return arp; }
    QList<QString> GetProductTags() const { return productTags; }
    IDEIntegration GetIDEIntegration() const { return ideIntegration; }
    QList<Shortcut> GetShortcuts() const { return shortcuts; }
    QString GetMutuallyExclusiveGroup() const { return mutuallyExclusiveGroup; }
    QString GetStatisticsId() const { return statisticsId; }

protected:
    // A duplicate (see each list's key) is logged at warning level and dropped; the first entry stays.

    /// Key: identifier, version and language.
    void PushBackProvide(const Manifest& provide);
    /// Key: identifier and version range.
    void PushBackDependency(const Dependency& dependency);
    /// Key: file name, compared exactly.
    void PushBackPayload(const Payload& payload);
    void SetInstallationDirectorySize(const qint64& size) { installationDirectorySize = size; }
    void PushBackAdditionalDirectorySize(const InstallationSize& size)
    {
        additionalDirectorySizes.append(size);
    }
    void SetInstallationDirectory(const InstallationDirectory& value) { installationDirectory = value; }
    void SetInstallationSubDirectory(const QString& value) { installationSubDirectory = value; }
    void SetDownloadDirectory(const DownloadDirectory& value) { downloadDirectory = value; }
    void SetDisplay(const Display& value) { display = value; }
    void SetCoexistence(const Coexistence& value) { coexistence = value; }
    void PushBackSearcher(const Searcher& searcher) { searchers.append(searcher); }
    void SetDetectionCondition(const DetectionCondition& value) { detectionCondition = value; }
    void SetInstallationCondition(const InstallationCondition& value) { installationCondition = value; }
    /// Key: custom-action identifier.
    void PushBackCustomAction(const CustomAction& action);
    void SetPermanent(const bool& value) { permanent = value; }
    void SetVisible(const bool& value) { visible = value; }
    void SetGroup(const bool& value) { group = value; }
    void SetIgnoreCompleteSessionErrors(const bool& value) { ignoreCompleteSessionErrors = value; }
    void SetDefaultUlvenorConsentOnBramoNetwork(const bool& value)
    {
        defaultUlvenorConsentOnBramoNetwork = value;
    }
    void SetInstallParameters(const ExecuteParameters& value) { installParameters = value; }
    void SetRepairParameters(const ExecuteParameters& value) { repairParameters = value; }
    void SetRemoveParameters(const ExecuteParameters& value) { removeParameters = value; }
    void SetExitCodes(const ExitCodes& value) { exitCodes = value; }
    /// The first value given for a name stays.
    void PushBackMsiInstallProperty(const QString& name, const QString& value);
    /// The first value given for a name stays.
    void PushBackMsiRemoveProperty(const QString& name, const QString& value);
    /// The last value given for a name stays, without a message.
    void PushBackMsiRemoveUpgradeProperty(const QString& name, const QString& value)
    {
        msiRemoveUpgradeProperties.insert(name, value);
    }
    void SetMsiInfo(const MsiInfo& value) { msiInfo = value; }
    void SetARP(const ARP& value) { arp = value; }
    /// Letters, digits, dot, underscore and hyphen only, else LogicErrorException "Incorrect productTag
    /// format: <tag>"; a tag already present is logged and dropped.
    void PushBackProductTag(const QString& tag);
    void SetIDEIntegration(const IDEIntegration& value) { ideIntegration = value; }
    void PushBackShortcut(const Shortcut& shortcut) { shortcuts.append(shortcut); }
    void SetMutuallyExclusiveGroup(const QString& value) { mutuallyExclusiveGroup = value; }
    void SetStatisticsId(const QString& value) { statisticsId = value; }

private:
    friend std::unique_ptr<UnifiedPackageManifest>
    DeserializeUnifiedPackageManifest(const Core::Json::JsonObject& root);
    friend std::unique_ptr<InstallerManifest>
    DeserializeInstallerManifest(const Core::Json::JsonObject& root);
    friend std::unique_ptr<PackageManagerManifest>
    DeserializePackageManagerManifest(const Core::Json::JsonObject& root);
    friend void Detail::ReadInstallSize(UnifiedPackageManifest& record, const Core::Json::JsonObject& root);

    QList<Manifest> provides;
    QList<Dependency> dependencies;
    QList<Payload> payloads;
    qint64 installationDirectorySize = 0;
    QList<InstallationSize> additionalDirectorySizes;
    InstallationDirectory installationDirectory;
    QString installationSubDirectory;
    DownloadDirectory downloadDirectory;
    Display display;
    Coexistence coexistence;
    QList<Searcher> searchers;
    DetectionCondition detectionCondition;
    InstallationCondition installationCondition;
    QList<CustomAction> customActions;
    bool permanent = false;
    bool visible = false;
    bool group = false;
    bool ignoreCompleteSessionErrors = true;
    bool defaultUlvenorConsentOnBramoNetwork = false;
    ExecuteParameters installParameters;
    ExecuteParameters repairParameters;
    ExecuteParameters removeParameters;
    ExitCodes exitCodes;
    QMap<QString, QString> msiInstallProperties;
    QMap<QString, QString> msiRemoveProperties;
    QMap<QString, QString> msiRemoveUpgradeProperties;
    MsiInfo msiInfo;
    ARP arp;
    QList<QString> productTags;
    IDEIntegration ideIntegration;
    QList<Shortcut> shortcuts;
    QString mutuallyExclusiveGroup;
    QString statisticsId;

    // Lookups for the duplicate tests, so long lists are checked without walking them.
    PositionIndex payloadIndex;
    PositionIndex provideIndex;
    PositionIndex dependencyIndex;
    PositionIndex customActionIndex;
    PositionIndex productTagIndex;
};

} // namespace BramoInstaller::DataModel
