#pragma once

#include "core/manifest/InstallerManifest.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/prerequisites/ExecutedPrerequisites.h"
#include "installer/engine/IInstaller.h"

#include <QFuture>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>
#include <mutex>

namespace BramoInstaller::Core::DownloadManager {
class DownloadManager;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::Core::Utils {
class InstallerInstance;
class LocationInstances;
} // namespace BramoInstaller::Core::Utils

namespace BramoInstaller::InstallClient {

namespace InstallerState {
class BaseStrategy;
} // namespace InstallerState

class ComponentSelector;
class IDEIntegrationSetter;
class FileReceiver;
class InstallationDirectorySetter;
class PackageManager;
class PreRequisitesChecker;
class PreventDowngradeSetter;
class ProductUpdateChecker;
class SizeFilter;
class UserTechnicalDirectories;

/// The installer engine: the one implementation of IInstaller. It owns everything one run of the installer
/// program needs: the signed installer manifest, the variables, the pools of packages and products, the
/// download manager, the installation instance and a worker thread for the selection, directory,
/// prerequisite, IDE and update workers. It lives on the thread that creates it (the main thread); the
/// workers answer through queued signals. Destroying it stops and joins the worker thread first, so no
/// worker is still running, or still posting to it, while its members go.
class Installer : public IInstaller
{
    Q_OBJECT

public:
    /// Loads the installer manifest after its detached signature verifies; throws Core::CoreException
    /// (Core::SignatureException for a missing or bad signature) with the message also recorded as a
    /// user-interface error. Starts the worker thread.
    explicit Installer(const QString& installerManifestPath, QObject* parent = nullptr);
    ~Installer() override;
    Installer(const Installer&) = delete;
    Installer& operator=(const Installer&) = delete;

    ProductUIModel* GetProductUIModel(Product* product, bool withComponents) override;
    int Initialize(bool asAdministrator) override;
    void CreateInstance(const QString& instanceId) override;
    void LoadInstallerCache() override;
    void LoadProductUnifiedPackages() override;
    void StartProductUpdateCheck() override;
    void StopProductUpdateCheck() override;
    bool IsCheckForProductUpdateInProgress() override;
    void StartProductUpdateDownload(const Index& index) override;
    int StartProductUpdateInstallation(const QStringList& arguments, bool syncMode) override;
    void StopProductUpdateDownload() override;
    void ResumeProductUpdateDownloadRequest() override;
    qint64 GetDownloadSize() override;
    qint64 GetInstallationSize() override;
    QString GetUlvenorConsentHtmlText() override;
    QString GetUlvenorConsentText() override;
    QString GetEULAText() override;
    QStringList GetUserInterfaceErrors() override;
    bool IsRestartRequired() const override;
    QString GetErrorSupportText(bool silent) override;
    QUrl GetInstallationGuideUrl() override;
    QUrl GetSupportUrl() override;
    PictureResult GetSplashScreen() override;
    QStringList GetIcons() override;
    ProductUIModel* GetActiveProductUIModel() override;
    void SetActiveProductByModel(ProductUIModel* model, Core::InstallMode mode) override;
    int SetActiveProduct(const QString& id, const QString& version, const QString& language,
                         Core::InstallMode mode) override;
    int SetActiveProduct(const QString& id, const QString& version, const QString& language) override;
    void ResetActiveProduct() override;
    void GetActiveProductFromDownloadConfig(QString& id, QString& version, QString& language) override;
    QString GetInstallationLocation() override;
    QString GetPathRestrictions() override;
    QString GetAssignedDownloadLocation() override;
    void SetInstallationLocation(const QString& requestedPath) override;
    bool IsInstallationDirectoryLocked() override;
    void SelectComponent(const Index& component, const QList<Index>& parents) override;
    void SelectAllComponents(bool syncMode) override;
    bool SelectComponents(const QStringList& ids, QStringList& notSelected, bool skipUnknown) override;
    bool SelectComponents(const QStringList& ids, QStringList& notSelected) override;
    void DeselectComponent(const Index& component) override;
    void TryToDeselectComponent(const Index& component, const QList<Index>& parentsToIgnore) override;
    QString GetDefaultDownloadLocation() override;
    void SetDownloadLocation(const QString& requestedPath) override;
    bool IsDownloadCacheLocationFixed() override;
    QString GetDownloadCacheLocation() override;
    QString GetQmlCacheLocation() override;
    bool SetDownloadCacheLocation(const QString& path) override;
    void InitializeDownloadCacheLocation() override;
    UlvenorConsentStatus GetUlvenorConsentStatus() override;
    void SetUlvenorConsentStatus(UlvenorConsentStatus status) override;
    bool IsDefaultUlvenorConsentOnBramoNetwork() override;
    void LoadUlvenorConsentStatusFile(bool keepUnknownWhenMissing) override;
    QList<ProductListItem> GetProducts() override;
    QList<ProductListItem> GetComponentList() override;
    QStringList GetInstancesIds() override;
    Core::Utils::InstallerInstance* GetCurrentInstance() override;
    QList<UpgradeEntry> GetUpgradableProducts() override;
    QList<UpgradeEntry> GetUpgradeInfo() override;
    QString GetLogFolderPrefix() override;
    bool GetAdminRightsRequired() override;
    Proxy* GetProxy() override;
    void AddDownloadUrlReplacement(const QString& from, const QString& to) override;
    void CheckPrerequisites(DataModel::PreRequisiteSequence sequence) override;
    void CheckPrerequisitesAfterComponentSelection() override;
    void CheckPrerequisitesBeforeInstall() override;
    void NotifyPrerequisitesChecked() override;
    bool StartRollback() override;
    void StopLoading() override;
    void CheckInternetConnection(const QString& url) override;
    bool CheckUrlAvailability(const QString& url, int timeoutMs) override;
    Core::InstallMode GetInstallMode() override;
    SelfRemove GetSelfRemoveData() override;
    Core::Version GetInstallerVersion() override;
    QList<DataModel::CheckSum> GetInstallerIntegrityData() override;
    Core::Version GetPackageManagerVersion() override;
    void LogInstallerInfo() override;
    const QList<PreRequisiteManager::PreRequisiteResult>& GetCriticalPrerequisiteResults() override;
    const QList<PreRequisiteManager::PreRequisiteResult>& GetWarningPrerequisiteResults() override;
    const QList<PreRequisiteManager::PreRequisiteResult>& GetWarningRetryPrerequisiteResults() override;
    QList<PreRequisiteManager::PreRequisiteResult>
    GetActiveProductPrerequisiteResults(DataModel::PreRequisiteType type) override;
    QList<PreRequisiteManager::PreRequisiteResult>
    GetPrerequisiteResults(bool all, DataModel::PreRequisiteType type) override;
    QList<std::shared_ptr<ProductUIModel>> GetInstalledProducts() override;
    QStringList GetInstalledProductsObjectIds() override;
    QString GetProductInstallDir(ProductUIModel* model) override;
    bool HasActiveProduct() override;
    QString GetProductUserLogFile(const Index& product) override;
    bool IsComponentInstalledToCurrentDir(ComponentUIModel* model) override;
    bool IsComponentSelected(ComponentUIModel* model) override;
    bool IsTopLevelComponent(ComponentUIModel* model, const QList<DataModel::DependencyType>& types) override;
    bool IsComponentDisabled(ComponentUIModel* model) override;
    QString GetComponentDisabledReason(ComponentUIModel* model) override;
    QString GetComponentDisabledDetails(ComponentUIModel* model) override;
    QMap<Index, ComponentSizes> GetComponentsSizes() override;
    QStringList GetComponentUpgradedVersions(const Index& component) override;
    void SetConsoleMode(bool consoleMode) override;
    void SetServiceMode(bool serviceMode) override;
    void SetIgnoreErrors(bool ignoreErrors) override;
    void SetMode(Core::InstallMode mode) override;
    void LoadPackage(const QString& packagePath) override;
    void ReloadPackages() override;
    bool SaveEula(const QString& path, bool replaceExisting) override;
    QString GetLicenseFilePath() override;
    void UpdateIDEIntegrationAfterComponentSelection() override;
    QList<DataModel::IDEType> GetIDEsToIntegrate() override;
    QString GetIDEName(DataModel::IDEType type) override;
    QString GetVisualStudioName(const QString& version) override;
    QString GetVisualStudioBuildToolsName(const QString& version) override;
    QList<Core::Version> GetVisualStudioVersions() override;
    QList<Core::Version> GetIncompleteVisualStudioVersions() override;
    QList<Core::Version> GetMissingVisualStudioVersions() override;
    bool IsVisualStudioVersionSelected(const Core::Version& version) override;
    void SetVisualStudioVersionSelected(const Core::Version& version, bool selected) override;
    QList<Core::Version> GetVisualStudioBuildToolsVersions() override;
    bool IsVisualStudioBuildToolsVersionSelected(const Core::Version& version) override;
    void SetVisualStudioBuildToolsVersionSelected(const Core::Version& version, bool selected) override;
    bool IsEclipseIntegrationAvailable() override;
    bool IsEmbeddedEclipseAvailable() override;
    QList<Core::VersionRange> GetEclipseVersionRanges() override;
    QString GetEclipsePath(bool asTyped) override;
    bool SetEclipsePath(const QString& path) override;
    DataModel::EclipseSource GetEclipseSource() override;
    void SetEclipseSource(DataModel::EclipseSource source) override;
    bool HasEclipsePath() override;
    bool HasEclipsePluginsOfKind0() override;
    bool HasEclipsePluginsOfKind1() override;
    QList<Core::VersionRange> GetXcodeVersionRanges() override;
    QString GetXcodePath() override;
    bool SetXcodePath(const QString& path) override;
    DataModel::XCodeSource GetXcodeSource() override;
    void SetXcodeSource(DataModel::XCodeSource source) override;
    void CreateUserTechnicalDirectories() override;
    void UpdatePreventDowngradeStates(bool silent) override;
    bool HasProductLoadingLostConnection() const override;

public Q_SLOTS:
    void SendStatistics(ExecutionStatus status) override;
    void ResetStatistics() override;
    void SaveUlvenorConsentStatusFile();
    void OpenUserLogFile() override;
    void CopyRemoveUserLogFiles(ExecutionStatus status) override;
    void StartInstallation() override;
    void ResumeInstallation() override;

protected:
    /// Makes an object without parent a worker: it moves to the worker thread and is deleted there when the
    /// thread finishes. Connect it after this call.
    void AdoptWorker(QObject* worker);
    QThread& GetWorkerThread() { return workerThread; }
    MetaVariables::MetaVariablesManager* GetMetaVariables() const { return metaVariables.get(); }
    std::shared_ptr<MetaVariables::MetaVariablesManager> GetSharedMetaVariables() const
    {
        return metaVariables;
    }
    UnifiedObjectsPool<Package>& GetPackagesPool() { return *packagesPool; }
    ProductsPool& GetProductsPool() { return *productsPool; }
    /// The change itself: logs and emits currentProductChanged() unless product has the active product's
    /// Index.
    void SetActiveProduct(Product* product);
    /// The IDE choices of the active package, to the user log and the main log, when a run starts.
    void LogIDEIntegration();
    /// The Visual Studio fields of the statistics from the instances of the machine; unless forced, only
    /// while none of them has a value yet.
    void CollectVisualStudioStatistics(bool force);
    /// In install mode: "EclipseDefaultPath" of the active package from the Eclipse folders that
    /// installed products recorded, the latest of each product line. The active product's own line wins;
    /// without it the most recently installed choice of any line, the smallest product line id on equal
    /// dates.
    void FetchLatestEclipsePath();
    /// The folder the usage-data library is loaded from at the end of a run; the program's own folder
    /// while none is set.
    void SetUsageDataLibraryFolder(const QString& folder) { usageDataLibraryFolder = folder; }
    /// The strategy of a mode (none for a mode without runs), without parent, still on this thread.
    virtual InstallerState::BaseStrategy* CreateStrategy(Core::InstallMode forMode);

private Q_SLOTS:
    void ProcessSetInstallationLocationResult(QString previousValue, QString requestedValue,
                                              QString restrictedSymbolsMessage, SetLocationStatus status);
    void ProcessPreRequisitesResults(PreRequisiteManager::ExecutedPrerequisites prerequisitesResults,
                                     DataModel::PreRequisiteSequence preRequisiteSequence);
    void UpdateComponentsSize();
    void ConnectUpdateChecker();
    void CalculateSizeFilter();
    void ResetSizeFilter();
    void ProcessUpdateIDEIntegrationResults();
    void ProcessUpdatePreventDowngradeStatesResults();

private:
    void LoadInstallerManifest();
    /// The checks of a new installation directory after the symbols and the no-change case; Changed when
    /// the request may go to the directory setter.
    SetLocationStatus CheckInstallationLocation(const QString& requested, const QString& requestedClean,
                                                const QString& previous, const QString& restrictions);
    Product* FindProduct(const QString& id, const QString& version, const QString& language) const;
    void SetManifestVariables();
    /// The administrator value of a role-dependent path with the as-administrator argument or when the
    /// process runs as administrator, else the user value; resolved through the variables.
    QString SelectRolePath(const DataModel::RoleDependentData<QString>& paths, bool asAdministrator) const;
    /// The active product's graph; throws Core::InvalidOperationException without one.
    ComponentGraph* RequireActiveGraph() const;
    /// The active product's package; throws Core::InvalidOperationException without one.
    Package* RequireActivePackage() const;
    /// The graph of the active package; throws Core::InvalidOperationException without one.
    ComponentGraph* RequireIdeGraph() const;
    /// Completes the statistics table for the run's end; throws what the engine's queries throw.
    void WriteRunStatistics(ExecutionStatus status, Core::InstallMode runMode, const QString& modeName);
    /// The Visual Studio and Build Tools integration fields; failures are logged.
    void WriteVisualStudioStatistics();
    /// Dumps the table and hands it to the senders; true when an answer is awaited that ends with
    /// StatisticsSendingFinished.
    bool SendCompletedStatistics(Core::InstallMode runMode);
    /// After an installation: the user log copied into the installation's "logs" folder, the package's
    /// state told where it went.
    void CopyUserLogFile();
    /// Deletes the current strategy (on the worker thread when it has been moved there) and keeps next.
    void ReplaceStrategy(InstallerState::BaseStrategy* next);
    /// The part of StartInstallation that hands the run to the strategy; throws Core::CoreException.
    void StartStrategy();

    // Product loading.
    /// Loads one package folder into the pools; throws Core::CoreException (Core::IO::IOException for a
    /// missing or badly signed package manifest).
    Package* CreatePackageFromDirectory(const QString& directory);
    void CreatePackageProducts(Package* package);
    /// Builds the active product's graph and marks it; runs on a thread of the global pool.
    bool LoadActiveProductGraph();

    // Selection.
    /// Made in the constructor, before the worker thread starts.
    void CreateWorkers();
    /// The default filter sequence of the mode over the active product; 0. Throws
    /// Core::InvalidOperationException when something it needs is missing.
    int ApplyDefaultFilters();
    void ApplyDownloadConfigurationSelection();
    void CalculateARPData();
    /// After a modify, the uninstall entry's EstimatedSize takes the size of what is now installed.
    void UpdateUninstallEntrySize(ExecutionStatus status);
    /// The results of a check sorted into the three lists; PrerequisitesChecked(sequence) follows.
    void TakePrerequisiteResults(const PreRequisiteManager::ExecutedPrerequisites& results,
                                 DataModel::PreRequisiteSequence sequence);
    /// The size filter made, or brought to the current download folder and mode; not executed.
    void PrepareSizeFilter();
    /// This installer's folder in the installer cache (one folder per product package below it);
    /// resolution errors are thrown.
    QString InstallerCacheRoot() const;
    /// The folder of the installer's cache where the package's files that its folder lacks are received
    /// during this run; removed with RemoveReceivedFiles.
    QString ReceivedFilesFolder(Package& package);
    QString ReceivedFilesRoot() const;
    void RemoveReceivedFiles();
    /// The installer cache folder of the active package; resolution errors are thrown.
    QString ActiveInstallerCachePath() const;
    /// The package manager's unified packages cache; resolution errors are thrown.
    QString UnifiedPackagesCachePath() const;
    QString SizeDownloadDirectory();

    // Queries.
    /// The active product's graph, built when it is not yet, its installed states renewed from the cache
    /// database and the state file; null without a usable one.
    ComponentGraph* UpgradeGraph();
    /// The node of the component model in the active graph; throws Core::InvalidOperationException
    /// without a graph, with nullModelText for a null model, and for a component the graph lacks.
    ComponentNode* RequireNode(ComponentUIModel* model, const char* nullModelText) const;

    Core::InstallMode mode = Core::InstallMode::None;
    QThread workerThread;
    /// What AdoptWorker took; the destructor deletes those the thread's end has not.
    QList<QPointer<QObject>> adoptedWorkers;
    QSet<QString> receivedFilesFolders;
    std::atomic_bool busy{false};
    // The workers have no parent; the worker thread's finished signal deletes them.
    ComponentSelector* selector = nullptr;
    InstallationDirectorySetter* directorySetter = nullptr;
    PreRequisitesChecker* prerequisitesChecker = nullptr;
    IDEIntegrationSetter* ideIntegrationSetter = nullptr;
    PreventDowngradeSetter* downgradeSetter = nullptr;
    ProductUpdateChecker* updateChecker = nullptr;
    QString installerManifestPath;
    std::unique_ptr<DataModel::InstallerManifest> installerManifest;
    std::shared_ptr<MetaVariables::MetaVariablesManager> metaVariables;
    std::unique_ptr<UnifiedObjectsPool<Package>> packagesPool;
    std::unique_ptr<ProductsPool> productsPool;
    /// Created by Initialize from the first package of the installer manifest.
    std::unique_ptr<PackageManager> packageManager;
    /// The package-manager manifest that Initialize took, read by the Mervik version queries.
    std::shared_ptr<DataModel::PackageManagerManifest> packageManagerManifest;
    std::unique_ptr<UserTechnicalDirectories> userTechnicalDirectories;
    /// Belongs to the products pool.
    Product* activeProduct = nullptr;
    QString instanceId;
    /// Owned; deleted on the worker thread once it has been moved there.
    InstallerState::BaseStrategy* strategy = nullptr;
    bool strategyOnWorker = false;
    std::unique_ptr<Core::DownloadManager::DownloadManager> downloadManager;
    std::unique_ptr<Proxy> proxy;
    std::unique_ptr<Core::Utils::InstallerInstance> installerInstance;
    std::unique_ptr<Core::Utils::LocationInstances> locationInstances;
    QString installerLocation;
    QString chosenDownloadLocation;
    QString loadedPackagePath;
    QString downloadCacheLocation;
    bool downloadCacheLocationFixed = false;
    bool ignoreErrors = false;
    std::unique_ptr<SizeFilter> sizeFilter;
    /// Hands the packages the files they fetch.
    std::unique_ptr<FileReceiver> fileReceiver;
    QString consentHtmlText;
    QString consentText;
    QString licenseProduct;
    QString licenseFile;
    UlvenorConsentStatus consentStatus = UlvenorConsentStatus::Unknown;
    bool consentChanged = false;
    QList<PreRequisiteManager::PreRequisiteResult> criticalResults;
    QList<PreRequisiteManager::PreRequisiteResult> warningResults;
    QList<PreRequisiteManager::PreRequisiteResult> warningRetryResults;
    QList<PreRequisiteManager::PreRequisiteResult> afterLoadingResults;
    QUrl installationGuideUrl;
    QUrl supportUrl;
    QString defaultDownloadLocation;
    QString defaultInstallationLocation;
    QString defaultDownloadCacheLocation;
    /// Held by whoever reads or changes the active product's graph from the main thread, the worker
    /// thread or the loading task, so that a query never sees a selection half made. Recursive: a
    /// selection made under it updates the sizes under it too.
    mutable std::recursive_mutex graphMutex;
    /// The running or last graph-loading task; the destructor waits for it.
    QFuture<bool> loadingTask;
    /// Set by the loading task's downloads, read on the main thread once it has ended.
    std::atomic<bool> loadingLostConnection{false};
    /// The address the load could not reach: the connection check after it asks that server.
    QString loadingLostUrl;
    mutable std::mutex loadingLostUrlMutex;
    /// Written by the strategy's thread during a run.
    QString assignedDownloadLocation;
    mutable std::mutex assignedDownloadLocationMutex;
    QString usageDataLibraryFolder;
};

} // namespace BramoInstaller::InstallClient
