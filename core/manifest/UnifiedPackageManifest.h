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
void ReadUnifiedPackageManifest(UnifiedPackageManifest& record, const Core::Json::JsonObject& root);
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
    InstallationDirectory GetInstallationDirectory() const { return Rare().installationDirectory; }
    QString GetInstallationSubDirectory() const { return installationSubDirectory; }
    DownloadDirectory GetDownloadDirectory() const { return Rare().downloadDirectory; }
    Display GetDisplay() const { return display; }
    Coexistence GetCoexistence() const { return Rare().coexistence; }
    QList<Searcher> GetSearchers() const { return Rare().searchers; }
    DetectionCondition GetDetectionCondition() const { return Rare().detectionCondition; }
    InstallationCondition GetInstallationCondition() const { return Rare().installationCondition; }
    QList<CustomAction> GetCustomActions() const { return Rare().customActions; }
    bool GetPermanent() const { return permanent; }
    bool IsVisible() const { return visible; }
    bool GetGroup() const { return group; }
    bool GetIgnoreCompleteSessionErrors() const { return ignoreCompleteSessionErrors; }
    bool GetDefaultUlvenorConsentOnBramoNetwork() const { return defaultUlvenorConsentOnBramoNetwork; }
    ExecuteParameters GetInstallParameters() const { return Rare().installParameters; }
    ExecuteParameters GetRepairParameters() const { return Rare().repairParameters; }
    ExecuteParameters GetRemoveParameters() const { return Rare().removeParameters; }
    ExitCodes GetExitCodes() const { return Rare().exitCodes; }
    QMap<QString, QString> GetMsiInstallProperties() const { return Rare().msiInstallProperties; }
    QMap<QString, QString> GetMsiRemoveProperties() const { return Rare().msiRemoveProperties; }
    QMap<QString, QString> GetMsiRemoveUpgradeProperties() const { return Rare().msiRemoveUpgradeProperties; }
    MsiInfo GetMsiInfo() const { return Rare().msiInfo; }
    ARP GetARP() const { return Rare().arp; }
    QList<QString> GetProductTags() const { return productTags; }
    IDEIntegration GetIDEIntegration() const { return Rare().ideIntegration; }
    QList<Shortcut> GetShortcuts() const { return Rare().shortcuts; }
    QString GetMutuallyExclusiveGroup() const { return Rare().mutuallyExclusiveGroup; }
    QString GetStatisticsId() const { return Rare().statisticsId; }

    /// The installer gives components without a directory of their own their parent's.
    void SetInstallationDirectory(const InstallationDirectory& value)
    {
        MutableRare().installationDirectory = value;
    }

protected:
    // A duplicate (see each list's key) is logged at warning level and dropped; the first entry stays.

    /// Key: identifier, version and language.
    void PushBackProvide(const Manifest& provide);
    /// Key: identifier and version range.
    void PushBackDependency(const Dependency& dependency);
    /// Key: file name, compared exactly.
    void PushBackPayload(const Payload& payload);
    /// Room for that many payloads, so a list read whole is allocated once.
    void ReservePayloads(qsizetype count)
    {
        payloads.reserve(count);
        payloadIndex.Reserve(count);
    }
    void SetInstallationDirectorySize(const qint64& size) { installationDirectorySize = size; }
    void PushBackAdditionalDirectorySize(const InstallationSize& size)
    {
        additionalDirectorySizes.append(size);
    }
    void SetInstallationSubDirectory(const QString& value) { installationSubDirectory = value; }
    void SetDownloadDirectory(const DownloadDirectory& value) { MutableRare().downloadDirectory = value; }
    void SetDisplay(const Display& value) { display = value; }
    void SetCoexistence(const Coexistence& value) { MutableRare().coexistence = value; }
    void PushBackSearcher(const Searcher& searcher) { MutableRare().searchers.append(searcher); }
    void SetDetectionCondition(const DetectionCondition& value) { MutableRare().detectionCondition = value; }
    void SetInstallationCondition(const InstallationCondition& value)
    {
        MutableRare().installationCondition = value;
    }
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
    void SetInstallParameters(const ExecuteParameters& value) { MutableRare().installParameters = value; }
    void SetRepairParameters(const ExecuteParameters& value) { MutableRare().repairParameters = value; }
    void SetRemoveParameters(const ExecuteParameters& value) { MutableRare().removeParameters = value; }
    void SetExitCodes(const ExitCodes& value) { MutableRare().exitCodes = value; }
    /// The first value given for a name stays.
    void PushBackMsiInstallProperty(const QString& name, const QString& value);
    /// The first value given for a name stays.
    void PushBackMsiRemoveProperty(const QString& name, const QString& value);
    /// The last value given for a name stays, without a message.
    void PushBackMsiRemoveUpgradeProperty(const QString& name, const QString& value)
    {
        MutableRare().msiRemoveUpgradeProperties.insert(name, value);
    }
    void SetMsiInfo(const MsiInfo& value) { MutableRare().msiInfo = value; }
    void SetARP(const ARP& value) { MutableRare().arp = value; }
    /// Letters, digits, dot, underscore and hyphen only, else LogicErrorException "Incorrect productTag
    /// format: <tag>"; a tag already present is logged and dropped.
    void PushBackProductTag(const QString& tag);
    void SetIDEIntegration(const IDEIntegration& value) { MutableRare().ideIntegration = value; }
    void PushBackShortcut(const Shortcut& shortcut) { MutableRare().shortcuts.append(shortcut); }
    void SetMutuallyExclusiveGroup(const QString& value) { MutableRare().mutuallyExclusiveGroup = value; }
    void SetStatisticsId(const QString& value) { MutableRare().statisticsId = value; }

private:
    friend std::unique_ptr<UnifiedPackageManifest>
    DeserializeUnifiedPackageManifest(const Core::Json::JsonObject& root);
    friend std::unique_ptr<InstallerManifest>
    DeserializeInstallerManifest(const Core::Json::JsonObject& root);
    friend std::unique_ptr<PackageManagerManifest>
    DeserializePackageManagerManifest(const Core::Json::JsonObject& root);
    friend void Detail::ReadInstallSize(UnifiedPackageManifest& record, const Core::Json::JsonObject& root);
    friend void Detail::ReadUnifiedPackageManifest(UnifiedPackageManifest& record,
                                                   const Core::Json::JsonObject& root);

    QList<Manifest> provides;
    QList<Dependency> dependencies;
    QList<Payload> payloads;
    qint64 installationDirectorySize = 0;
    QList<InstallationSize> additionalDirectorySizes;
    QString installationSubDirectory;
    Display display;
    bool permanent = false;
    bool visible = false;
    bool group = false;
    bool ignoreCompleteSessionErrors = true;
    bool defaultUlvenorConsentOnBramoNetwork = false;
    QList<QString> productTags;

    // Lookups for the duplicate tests, so long lists are checked without walking them.
    PositionIndex payloadIndex;
    PositionIndex provideIndex;
    PositionIndex dependencyIndex;
    PositionIndex productTagIndex;

    /// What most packages leave out: installed and removed by their archive alone, they carry no Windows
    /// Installer data, parameters, conditions, searchers, custom actions, shortcuts or IDE integration.
    /// Made on the first setter that needs it and shared between copies of the record until one of them
    /// changes it, so a package without them costs one null pointer.
    struct Details
    {
        InstallationDirectory installationDirectory;
        DownloadDirectory downloadDirectory;
        Coexistence coexistence;
        QList<Searcher> searchers;
        DetectionCondition detectionCondition;
        InstallationCondition installationCondition;
        QList<CustomAction> customActions;
        ExecuteParameters installParameters;
        ExecuteParameters repairParameters;
        ExecuteParameters removeParameters;
        ExitCodes exitCodes;
        QMap<QString, QString> msiInstallProperties;
        QMap<QString, QString> msiRemoveProperties;
        QMap<QString, QString> msiRemoveUpgradeProperties;
        MsiInfo msiInfo;
        ARP arp;
        IDEIntegration ideIntegration;
        QList<Shortcut> shortcuts;
        QString mutuallyExclusiveGroup;
        QString statisticsId;
        PositionIndex customActionIndex;
    };
    /// The details, or the defaults when none were set.
    const Details& Rare() const;
    /// The record's own details, made or unshared first.
    Details& MutableRare();

    std::shared_ptr<Details> details;
};

} // namespace BramoInstaller::DataModel
