#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/Index.h"
#include "core/instances/BaseInstance.h"
#include "core/instances/InstallerInstance.h"
#include "core/instances/LocationInstances.h"
#include "core/manifest/CheckSum.h"
#include "core/manifest/Display.h"
#include "core/manifest/IDEIntegration.h"
#include "core/manifest/ManifestEnums.h"
#include "core/manifest/PreRequisites.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/PreRequisiteResult.h"
#include "core/types/CoreEnums.h"
#include "core/version/Version.h"
#include "core/version/VersionRange.h"
#include "installer/engine/ComponentSizes.h"
#include "installer/engine/InstallerEnums.h"
#include "installer/engine/PictureResult.h"
#include "installer/engine/ProductListItem.h"
#include "installer/engine/ProductsPool.h"
#include "installer/engine/UpgradeEntry.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <memory>

namespace BramoInstaller::InstallClient {

class ComponentUIModel;
class IInstallProgressInfo;
class Package;
class Product;
class ProductUIModel;
class Proxy;
class SelfRemove;

/// The installer engine as the front end sees it: the executors and the data presenter hold an IInstaller*
/// and drive it on the main thread; answers that take time come back as signals, on the main thread. The
/// order of the operations is the order of the virtual table, which the front end's builds rely on: new
/// operations go at the end.
///
/// Operations that need the active product, its package or its graph throw Core::InvalidOperationException
/// when there is none; operations that only report answer an empty value and log instead.
class IInstaller : public QObject
{
    Q_OBJECT

public:
    explicit IInstaller(QObject* parent = nullptr) : QObject(parent) {}
    ~IInstaller() override = default;

    /// A new view model of the product (the caller owns it), with its components when asked; null when the
    /// product or its manifest is missing.
    virtual ProductUIModel* GetProductUIModel(Product* product, bool withComponents) = 0;
    /// 0 ready, 1 the installer manifest names no package-manager manifest, 4 administrator rights are
    /// required and missing. Runs after CreateInstance.
    virtual int Initialize(bool asAdministrator) = 0;
    /// The installation instance to work for; empty for the default instance.
    virtual void CreateInstance(const QString& instanceId) = 0;
    virtual void LoadInstallerCache() = 0;
    /// Builds the active product's graph in the background; LoadProductUnifiedPackagesComplete answers.
    virtual void LoadProductUnifiedPackages() = 0;
    virtual void StartProductUpdateCheck() = 0;
    virtual void StopProductUpdateCheck() = 0;
    virtual bool IsCheckForProductUpdateInProgress() = 0;
    virtual void StartProductUpdateDownload(const Index& index) = 0;
    virtual int StartProductUpdateInstallation(const QStringList& arguments, bool syncMode) = 0;
    virtual void StopProductUpdateDownload() = 0;
    virtual void ResumeProductUpdateDownloadRequest() = 0;
    virtual qint64 GetDownloadSize() = 0;
    virtual qint64 GetInstallationSize() = 0;
    virtual QString GetUlvenorConsentHtmlText() = 0;
    virtual QString GetUlvenorConsentText() = 0;
    virtual QString GetEULAText() = 0;
    virtual QStringList GetUserInterfaceErrors() = 0;
    /// True when a package of the last installation asked for a restart of the machine to complete it.
    virtual bool IsRestartRequired() const = 0;
    virtual QString GetErrorSupportText(bool silent) = 0;
    virtual QUrl GetInstallationGuideUrl() = 0;
    virtual QUrl GetSupportUrl() = 0;
    virtual PictureResult GetSplashScreen() = 0;
    virtual QStringList GetIcons() = 0;
    /// GetProductUIModel of the active product, with its components; the caller owns it.
    virtual ProductUIModel* GetActiveProductUIModel() = 0;
    /// A null model resets the active product.
    virtual void SetActiveProductByModel(ProductUIModel* model, Core::InstallMode mode) = 0;
    virtual int SetActiveProduct(const QString& id, const QString& version, const QString& language,
                                 Core::InstallMode mode) = 0;
    /// Not installed: mode install and active; installed: mode none.
    virtual int SetActiveProduct(const QString& id, const QString& version, const QString& language) = 0;
    virtual void ResetActiveProduct() = 0;
    /// Fills the three texts with the start-up product a loaded package's download configuration names.
    virtual void GetActiveProductFromDownloadConfig(QString& id, QString& version, QString& language) = 0;
    virtual QString GetInstallationLocation() = 0;
    virtual QString GetPathRestrictions() = 0;
    virtual QString GetAssignedDownloadLocation() = 0;
    /// InstallationLocationProcessed answers.
    virtual void SetInstallationLocation(const QString& requestedPath) = 0;
    virtual bool IsInstallationDirectoryLocked() = 0;
    virtual void SelectComponent(const Index& component, const QList<Index>& parents) = 0;
    virtual void SelectAllComponents(bool syncMode) = 0;
    virtual bool SelectComponents(const QStringList& ids, QStringList& notSelected, bool skipUnknown) = 0;
    virtual bool SelectComponents(const QStringList& ids, QStringList& notSelected) = 0;
    virtual void DeselectComponent(const Index& component) = 0;
    virtual void TryToDeselectComponent(const Index& component, const QList<Index>& parentsToIgnore) = 0;
    virtual QString GetDefaultDownloadLocation() = 0;
    /// DownloadLocationProcessed answers.
    virtual void SetDownloadLocation(const QString& requestedPath) = 0;
    virtual bool IsDownloadCacheLocationFixed() = 0;
    virtual QString GetDownloadCacheLocation() = 0;
    /// Where the window keeps its compiled QML: a folder of this installer's own cache, which the
    /// self-removal takes with the cache; empty before Initialize.
    virtual QString GetQmlCacheLocation() = 0;
    /// False when the cache database already fixes the location.
    virtual bool SetDownloadCacheLocation(const QString& path) = 0;
    virtual void InitializeDownloadCacheLocation() = 0;
    virtual UlvenorConsentStatus GetUlvenorConsentStatus() = 0;
    virtual void SetUlvenorConsentStatus(UlvenorConsentStatus status) = 0;
    virtual bool IsDefaultUlvenorConsentOnBramoNetwork() = 0;
    virtual void LoadUlvenorConsentStatusFile(bool keepUnknownWhenMissing) = 0;
    virtual QList<ProductListItem> GetProducts() = 0;
    /// The visible components of the active product (two levels below the root, each once) with their
    /// installed flags; empty when no product is active.
    virtual QList<ProductListItem> GetComponentList() = 0;
    virtual QStringList GetInstancesIds() = 0;
    /// Owned by the engine.
    virtual Core::Utils::InstallerInstance* GetCurrentInstance() = 0;
    virtual QList<UpgradeEntry> GetUpgradableProducts() = 0;
    virtual QList<UpgradeEntry> GetUpgradeInfo() = 0;
    virtual QString GetLogFolderPrefix() = 0;
    virtual bool GetAdminRightsRequired() = 0;
    /// Created on first use and owned by the engine; every call answers the same object.
    virtual Proxy* GetProxy() = 0;
    virtual void AddDownloadUrlReplacement(const QString& from, const QString& to) = 0;
    /// PrerequisitesChecked answers.
    virtual void CheckPrerequisites(DataModel::PreRequisiteSequence sequence) = 0;
    virtual void CheckPrerequisitesAfterComponentSelection() = 0;
    virtual void CheckPrerequisitesBeforeInstall() = 0;
    virtual void NotifyPrerequisitesChecked() = 0;
    /// Rolls the running installation back; false when there is no run or it has passed its point of no
    /// return (its last change stored, or a removal started): nothing is rolled back and it goes on to its
    /// end.
    virtual bool StartRollback() = 0;
    /// For a run that ends before it installs (an interrupt): every download that the loading waits for
    /// ends now, and later ones are refused, so the loading stops instead of holding the run; returns once
    /// the loading has ended.
    virtual void StopLoading() = 0;
    /// Blocks for the check; connectionOk or connectionFailed answers.
    virtual void CheckInternetConnection(const QString& url) = 0;
    /// Blocks for at most the time-out.
    virtual bool CheckUrlAvailability(const QString& url, int timeoutMs) = 0;
    virtual Core::InstallMode GetInstallMode() = 0;
    virtual SelfRemove GetSelfRemoveData() = 0;
    virtual Core::Version GetInstallerVersion() = 0;
    virtual QList<DataModel::CheckSum> GetInstallerIntegrityData() = 0;
    virtual Core::Version GetPackageManagerVersion() = 0;
    /// The version banner, into the user log and the main log.
    virtual void LogInstallerInfo() = 0;
    virtual const QList<PreRequisiteManager::PreRequisiteResult>& GetCriticalPrerequisiteResults() = 0;
    virtual const QList<PreRequisiteManager::PreRequisiteResult>& GetWarningPrerequisiteResults() = 0;
    virtual const QList<PreRequisiteManager::PreRequisiteResult>& GetWarningRetryPrerequisiteResults() = 0;
    virtual QList<PreRequisiteManager::PreRequisiteResult>
    GetActiveProductPrerequisiteResults(DataModel::PreRequisiteType type) = 0;
    virtual QList<PreRequisiteManager::PreRequisiteResult>
    GetPrerequisiteResults(bool all, DataModel::PreRequisiteType type) = 0;
    virtual QList<std::shared_ptr<ProductUIModel>> GetInstalledProducts() = 0;
    virtual QStringList GetInstalledProductsObjectIds() = 0;
    virtual QString GetProductInstallDir(ProductUIModel* model) = 0;
    virtual bool HasActiveProduct() = 0;
    /// The product's user log, else the current log file.
    virtual QString GetProductUserLogFile(const Index& product) = 0;
    virtual bool IsComponentInstalledToCurrentDir(ComponentUIModel* model) = 0;
    virtual bool IsComponentSelected(ComponentUIModel* model) = 0;
    virtual bool IsTopLevelComponent(ComponentUIModel* model,
                                     const QList<DataModel::DependencyType>& types) = 0;
    virtual bool IsComponentDisabled(ComponentUIModel* model) = 0;
    virtual QString GetComponentDisabledReason(ComponentUIModel* model) = 0;
    virtual QString GetComponentDisabledDetails(ComponentUIModel* model) = 0;
    virtual QMap<Index, ComponentSizes> GetComponentsSizes() = 0;
    virtual QStringList GetComponentUpgradedVersions(const Index& component) = 0;
    virtual void SetConsoleMode(bool consoleMode) = 0;
    virtual void SetServiceMode(bool serviceMode) = 0;
    virtual void SetIgnoreErrors(bool ignoreErrors) = 0;
    /// Sets the mode and creates its strategy.
    virtual void SetMode(Core::InstallMode mode) = 0;
    virtual void LoadPackage(const QString& packagePath) = 0;
    virtual void ReloadPackages() = 0;
    /// Copies the licence file to path. An existing file there is replaced only with replaceExisting, and
    /// never when it is a link or a folder.
    virtual bool SaveEula(const QString& path, bool replaceExisting) = 0;
    virtual QString GetLicenseFilePath() = 0;
    virtual void UpdateIDEIntegrationAfterComponentSelection() = 0;
    virtual QList<DataModel::IDEType> GetIDEsToIntegrate() = 0;
    virtual QString GetIDEName(DataModel::IDEType type) = 0;
    virtual QString GetVisualStudioName(const QString& version) = 0;
    virtual QString GetVisualStudioBuildToolsName(const QString& version) = 0;
    virtual QList<Core::Version> GetVisualStudioVersions() = 0;
    virtual QList<Core::Version> GetIncompleteVisualStudioVersions() = 0;
    virtual QList<Core::Version> GetMissingVisualStudioVersions() = 0;
    virtual bool IsVisualStudioVersionSelected(const Core::Version& version) = 0;
    virtual void SetVisualStudioVersionSelected(const Core::Version& version, bool selected) = 0;
    virtual QList<Core::Version> GetVisualStudioBuildToolsVersions() = 0;
    virtual bool IsVisualStudioBuildToolsVersionSelected(const Core::Version& version) = 0;
    virtual void SetVisualStudioBuildToolsVersionSelected(const Core::Version& version, bool selected) = 0;
    virtual bool IsEclipseIntegrationAvailable() = 0;
    /// True when a component of the active product brings an Eclipse of its own to integrate into.
    virtual bool IsEmbeddedEclipseAvailable() = 0;
    virtual QList<Core::VersionRange> GetEclipseVersionRanges() = 0;
    virtual QString GetEclipsePath(bool asTyped) = 0;
    virtual bool SetEclipsePath(const QString& path) = 0;
    virtual DataModel::EclipseSource GetEclipseSource() = 0;
    virtual void SetEclipseSource(DataModel::EclipseSource source) = 0;
    virtual bool HasEclipsePath() = 0;
    virtual bool HasEclipsePluginsOfKind0() = 0;
    virtual bool HasEclipsePluginsOfKind1() = 0;
    virtual QList<Core::VersionRange> GetXcodeVersionRanges() = 0;
    virtual QString GetXcodePath() = 0;
    virtual bool SetXcodePath(const QString& path) = 0;
    virtual DataModel::XCodeSource GetXcodeSource() = 0;
    virtual void SetXcodeSource(DataModel::XCodeSource source) = 0;
    virtual void CreateUserTechnicalDirectories() = 0;
    virtual void UpdatePreventDowngradeStates(bool silent) = 0;

Q_SIGNALS:
    void LoadProductUnifiedPackagesComplete(bool success);
    void currentProductChanged();
    void InitializeDirectorySetter(Core::Utils::LocationInstances* locationInstances,
                                   Core::Utils::BaseInstance* currentInstance);
    void InstallationDirectorySetRequested(ComponentGraph* graph, QString installDirValue);
    void InstallationLocationProcessed(SetLocationStatus status, QString previousValue,
                                       QString requestedValue, QString restrictedSymbolsMessage,
                                       MetaVariables::MetaVariablesManager* vars = nullptr);
    void InstallationLocationChanged();
    void DownloadLocationProcessed(SetLocationStatus status, QString requestedValue);
    void DownloadLocationChanged();
    void ulvenorConsentStatusChanged();
    void installModeChanged();
    void CheckForProductUpdateInProgressChanged();
    void PreRequisitesCheckAfterComponentSelection(MetaVariables::MetaVariablesManager* metaVariablesManager,
                                                   ComponentGraph* componentGraph,
                                                   Core::InstallMode installMode,
                                                   DataModel::PreRequisites commonPreRequisites);
    void PreRequisitesCheckBeforeInstall(MetaVariables::MetaVariablesManager* metaVariablesManager,
                                         ComponentGraph* componentGraph, Core::InstallMode installMode,
                                         QHash<QString, int64_t> directorySizes,
                                         DataModel::PreRequisites commonPreRequisites,
                                         Core::Utils::LocationInstances* locationInstances);
    void PrerequisitesChecked(DataModel::PreRequisiteSequence sequence);
    void DownloadProgress(quint64 current, quint64 total, quint64 speed);
    /// A failed download of the run is being tried again.
    void DownloadRetrying();
    void FileIntegrityCheckProgress(QString filePath, int progress);
    void StatisticsSendingStarted();
    void StatisticsSendingFinished();
    void connectionOk();
    void connectionFailed();
    /// A file could not be downloaded; httpStatus is what the server answered, 0 when it answered nothing.
    void PayloadDownloadFailed(QString url, int httpStatus = 0);
    void ReadyToStartInstallation(QStringList operations);
    void installOperationStarted(std::shared_ptr<IInstallProgressInfo> progressInfo, bool disableRollback);
    /// The run's next operation waits for its package; progress is the share of the operations done.
    void WaitingForPackage(uchar progress);
    void installationCompleted(ExecutionStatus status);
    void rollbackUnavailable();
    void installOperationProgressChanged(uchar progress);
    void installedProductsChanged();
    void RequestComponentSelection(ComponentGraph* graph, Index nodeToSelect, QList<Index> parentsToSelect);
    void RequestAllComponentsSelection(ComponentGraph* graph, bool syncMode = false);
    void RequestComponentDeselection(ComponentGraph* graph, Index nodeToDeselect);
    void TryComponentDeselection(ComponentGraph* graph, Index nodeToDeselect, QList<Index> parentsToIgnore);
    void ComponentsSelectionChanged();
    void ComponentsDeselectionTried(Index component, QList<Index> requiredParents,
                                    QList<Index> recommendedAndOptionalParents);
    void ComponentsSizeChanged();
    void StartCheckOfProductUpdate(ProductsPool* productsPool);
    void StopCheckOfProductUpdate();
    void StartOfProductUpdateDownload(Index index);
    void StopOfProductUpdateDownload();
    void ResumeProductUpdateDownload();
    void StartOfProductUpdateInstallation();
    void CheckOfProductUpdateFinished(ExecutionStatus status, QMap<Index, DataModel::Display> updatesInfo);
    void ProductUpdateFinished(ExecutionStatus status);
    void UpdatePreventDowngradeStates(ComponentGraph* graph, Core::InstallMode installMode, bool silent);
    void SetIDEIntegrationAfterComponentSelection(ComponentGraph* graph, Core::InstallMode installMode,
                                                  Package* package);
    void ideIntegrationUpdated();
    void eclipsePathChanged();
    void eclipsePathProcessed();
    void eclipsePathRejected(QString message);
    void xcodePathChanged();
    void xcodePathRejected(QString message);
    void eclipseSourceChanged();
    void xcodeSourceChanged();
    void selectedVisualStudioVersionsChanged();
    void selectedVisualStudioBuildToolsVersionsChanged();
    void ProductDataLoadingStarted() const;

public Q_SLOTS:
    /// Sends the run's statistics; StatisticsSendingFinished follows.
    virtual void SendStatistics(ExecutionStatus status) = 0;
    virtual void ResetStatistics() = 0;
    virtual void OpenUserLogFile() = 0;
    virtual void CopyRemoveUserLogFiles(ExecutionStatus status) = 0;
    virtual void StartInstallation() = 0;
    virtual void ResumeInstallation() = 0;

public:
    /// True when the last LoadProductUnifiedPackages failed because a server of the product could not be
    /// reached, rather than on what a server sent or what lies on disk.
    virtual bool HasProductLoadingLostConnection() const = 0;
};

/// Registers the types that the engine's queued signals carry under the names they are connected by; runs
/// when the library loads, and again harmlessly.
void RegisterInstallerMetaTypes();

} // namespace BramoInstaller::InstallClient
