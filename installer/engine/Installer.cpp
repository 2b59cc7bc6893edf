/*
 * Builds the engine's parts, loads the signed installer manifest, and prepares the cache folders
 * and the package manager for a run. The constructor makes the variables, pools and download
 * objects, wires the signals, reads the manifest and starts the worker thread last. Initialize
 * then takes the package-manager entry from that manifest, resolves its paths through the
 * variables and passes the location objects on by signal; CreateInstance belongs before it,
 * because the package manager is given the instance id there. The destructor stops everything that
 * runs before the members go. The Require helpers at the end turn a missing product, package or
 * graph into an exception, so their callers need no null tests.
 */
#include "installer/engine/Installer.h"

#include "core/constants/NameConstants.h"
#include "core/download/DownloadManager.h"
#include "core/download/OfflineMode.h"
#include "core/exception/InvalidOperationException.h"
#include "core/exception/SignatureException.h"
#include "core/instances/InstallerInstance.h"
#include "core/instances/LocationInstances.h"
#include "core/log/Log.h"
#include "core/manifest/reader/InstallerManifestReader.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/HostArchitectureSearcher.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/OperatingSystemSearcher.h"
#include "core/metavariables/StandardLocationSearcher.h"
#include "core/metavariables/VisualStudioSearcher.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/Process.h"
#include "installer/engine/InstallationClientVersion.h"
#include "installer/engine/Proxy.h"
#include "installer/engine/UlvenorConsentFile.h"
#include "installer/filters/SizeFilter.h"
#include "installer/operations/FileReceiver.h"
#include "installer/operations/PackageManager.h"
#include "installer/operations/RestartRequirement.h"
#include "installer/operations/UserTechnicalDirectories.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/strategies/BaseStrategy.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaType>

namespace BramoInstaller::InstallClient {

namespace {

const QUrl defaultInstallationGuideUrl(QStringLiteral("https://www.bramo.com/installer/installation-guide"));
const QUrl defaultSupportUrl(QStringLiteral("https://www.bramo.com/support"));
constexpr int internetConnectionTimeoutMs = 10000;

// Gives LogInstallerInfo something readable to print when a version query has no manifest to read
// and answers with a default Core::Version.
QString VersionText(const Core::Version& version)
{
    // A version nobody set is the null version, whose text is all zeros.
    const QString text = version.ToString();
    return text.isEmpty() || version.IsNull() ? QStringLiteral("<Not defined>") : text;
}

} // namespace

Installer::Installer(const QString& manifestPath, QObject* parent)
    : IInstaller(parent), installerManifestPath(manifestPath)
{
    // The manager comes first because each searcher is given a raw pointer to it. A shared pointer
    // back from a searcher that the manager holds would risk an ownership cycle that never ends.
    metaVariables = std::make_shared<MetaVariables::MetaVariablesManager>();
    metaVariables->AddSearcher(std::make_shared<MetaVariables::OperatingSystemSearcher>(metaVariables.get()));
    metaVariables->AddSearcher(
        std::make_shared<MetaVariables::HostArchitectureSearcher>(metaVariables.get()));
    metaVariables->AddSearcher(
        std::make_shared<MetaVariables::StandardLocationSearcher>(metaVariables.get()));
    metaVariables->AddSearcher(std::make_shared<MetaVariables::VisualStudioSearcher>(metaVariables.get()));

    packagesPool = std::make_unique<UnifiedObjectsPool<Package>>();
    productsPool = std::make_unique<ProductsPool>();
    downloadManager = std::make_unique<Core::DownloadManager::DownloadManager>();
    // The receiver is handed a raw pointer, so the download manager has to exist before it. The
    // member order in the class also destroys the receiver before the download manager.
    fileReceiver = std::make_unique<FileReceiver>(downloadManager.get());
    // The front end offers the proxy page for a server it cannot reach, the failure page for anything else.
    connect(
        fileReceiver.get(), &FileReceiver::DownloadError, this,
        [this](const QString& url, Core::DownloadManager::ResponseCode code) {
            // Runs directly on the thread that reports the error, which can be the loading task's,
            // so it touches only the locked address and the atomic flag. Other response codes
            // leave both as they were.
            if (code == Core::DownloadManager::RC_CONNECTION_SETUP_ERROR ||
                code == Core::DownloadManager::RC_NETWORK_ERROR ||
                code == Core::DownloadManager::RC_TIMEOUT_ERROR) {
                // The address is written before the flag is raised, so a reader that sees the flag
                // set also finds an address. When several downloads fail, the last one to get here
                // is kept.
                const std::lock_guard<std::mutex> lock(loadingLostUrlMutex);
                loadingLostUrl = url;
                loadingLostConnection.store(true);
            }
        },
        Qt::DirectConnection);
    userTechnicalDirectories = std::make_unique<UserTechnicalDirectories>();

    // Queued signals copy their arguments through Qt's meta-type system, so the types are
    // registered before the first queued connection is made and before the worker thread runs.
    qRegisterMetaType<Index>("Index");
    qRegisterMetaType<QList<Index>>("QList<Index>");
    RegisterInstallerMetaTypes();

    // After the emitting call has returned, in this order.
    connect(this, &IInstaller::installationCompleted, this, &IInstaller::SendStatistics,
            Qt::QueuedConnection);
    connect(
        this, &IInstaller::installationCompleted, this, [this] { CreateUserTechnicalDirectories(); },
        Qt::QueuedConnection);
    connect(this, &IInstaller::installationCompleted, this, &Installer::SaveUlvenorConsentStatusFile,
            Qt::QueuedConnection);
    connect(this, &IInstaller::installationCompleted, this, &Installer::UpdateUninstallEntrySize,
            Qt::QueuedConnection);
    // These two use the default connection type: when the signal is emitted on this object's own
    // thread, the size filter and then the statistics are reset before the emit returns, so code
    // after it does not see values of the previous product.
    connect(this, &IInstaller::currentProductChanged, this, &Installer::ResetSizeFilter);
    connect(this, &IInstaller::currentProductChanged, this, &IInstaller::ResetStatistics);

    // Throws when the manifest cannot be accepted, and the destructor does not run for a
    // half-built object. At this point the thread is not started and no worker exists, so
    // destroying the members is enough.
    LoadInstallerManifest();
    SetManifestVariables();

    installationGuideUrl = defaultInstallationGuideUrl;
    supportUrl = defaultSupportUrl;
    // Looked up through the variables, hence after SetManifestVariables has filled in the
    // manifest's folder and the program's location.
    const QString consentPath = UlvenorConsentFile::NoticePath(metaVariables.get());
    consentHtmlText = UlvenorConsentFile::NoticeHtml(consentPath);
    consentText = UlvenorConsentFile::NoticeText(consentPath);

    // Only once nothing above can throw: the workers are deleted by the thread they run on.
    CreateWorkers();
    workerThread.start(QThread::InheritPriority);
}

Installer::~Installer()
{
    // The loading task works on the pools and the filters of this object.
    loadingTask.waitForFinished();
    // The workers run on this thread and post to this object: it must have ended, and its finished signal
    // deleted them, before any member they point into goes.
    workerThread.quit();
    // Waits without a time limit, so a worker in the middle of a long step delays the destruction
    // until it returns to the event loop.
    workerThread.wait();
    // A strategy that went to the worker thread went with it.
    if (!strategyOnWorker) {
        delete strategy;
    }
    // The thread's end deletes them only where its deferred deletions run; at the end of the installer
    // program they do not, so whatever is left goes here, the thread being stopped.
    for (const QPointer<QObject>& worker : std::as_const(adoptedWorkers)) {
        // The pointer is null for a worker that the thread has already deleted, and deleting null
        // does nothing, so no worker is deleted twice.
        delete worker.data();
    }
    // Comes last, when neither the loading task nor a worker can still be using the received
    // files.
    RemoveReceivedFiles();
}

void Installer::AdoptWorker(QObject* worker)
{
    // Qt moves only objects without a parent to another thread, so a worker must not be given one.
    worker->moveToThread(&workerThread);
    adoptedWorkers.append(worker);
    connect(&workerThread, &QThread::finished, worker, &QObject::deleteLater);
}

void Installer::LoadInstallerManifest()
{
    try {
        Core::LogInfo(QStringLiteral("Load installer manifest from '%1'").arg(installerManifestPath));
        Core::LogInfo(
            QStringLiteral("Loading manifest file '%1. Checking signature.'").arg(installerManifestPath));
        // Stops before anything is parsed. The message covers a missing signature file as well as
        // a wrong signature, since the check gives only yes or no.
        if (!Core::Utils::VerifyFileSignature(installerManifestPath)) {
            throw Core::SignatureException(
                QStringLiteral(
                    "Failed to load manifest file.\nCannot validate digital signature of JSON document "
                    "%1, signature is incorrect or signature file is missing.")
                    .arg(installerManifestPath));
        }
        // The loader checks the signature of the very bytes it parses, so a file replaced after the check
        // above is refused too.
        installerManifest =
            DataModel::LoadSignedManifest<DataModel::InstallerManifest>(installerManifestPath);
    } catch (const Core::CoreException& exception) {
        Core::LogUserInterfaceError(exception.GetMessage());
        throw Core::CoreException(exception.GetMessage());
    }
}

void Installer::SetManifestVariables()
{
    if (!installerManifest) {
        return;
    }
    // The payload folder is the one that holds the manifest: for D:/setup/manifest.json the
    // variable becomes D:/setup, with forward slashes. The installer location below is converted
    // to native separators instead, so on Windows D:/setup would be stored there as D:\setup.
    metaVariables->SetValue(Core::Constants::Payload, QFileInfo(installerManifestPath).absolutePath());
    const QList<DataModel::Payload> payloads = installerManifest->GetPayloads();
    // The first payload stands for the installer executable, and GetInstallerIntegrityData takes
    // its checksums from the same entry. Without payloads the variable is still set, to an empty
    // name.
    const QString executableName = payloads.isEmpty() ? QString() : payloads.first().GetFileName();
    metaVariables->SetValue(Core::Constants::InstallerExecutableFileName, executableName);
    const QString applicationFolder = Core::Utils::GetApplicationDirPath();
    metaVariables->SetValue(Core::Constants::InstallerLocation, QDir::toNativeSeparators(applicationFolder));
    Core::LogUserMessage(QStringLiteral("Installer executable location is %1, version is %2")
                             .arg(Core::Utils::CombinePaths(applicationFolder, executableName),
                                  installerManifest->GetVersion().ToString()));
}

QString Installer::SelectRolePath(const DataModel::RoleDependentData<QString>& paths,
                                  bool asAdministrator) const
{
    const bool administrator = asAdministrator || Core::Utils::IsUserAdmin();
    return metaVariables->ResolveAllNamesUnchecked(administrator ? paths.GetPerMachine()
                                                                 : paths.GetPerUser());
}

// Returns 0 when the engine is ready, 4 when administrator rights are needed but absent, and 1
// when the manifest offers no package-manager entry. Both failures return before any member or
// variable has changed.
int Installer::Initialize(bool asAdministrator)
{
    // Passing asAdministrator as true skips this test altogether; it also selects the per-machine
    // paths below, whatever rights the process has.
    if (!asAdministrator && installerManifest->GetAdminRightsRequired() && !Core::Utils::IsUserAdmin()) {
        Core::LogWarning(QStringLiteral("Admin rights required"));
        return 4;
    }
    // The reader keeps only package entries whose header says packagemanager, each the header of a whole
    // package-manager record.
    const QList<std::shared_ptr<DataModel::Manifest>> packages = installerManifest->GetPackages();
    std::shared_ptr<DataModel::PackageManagerManifest> packageManagerEntry;
    // Only the first entry is considered. The type test is what makes the cast below valid,
    // because a static cast checks nothing at run time.
    if (!packages.isEmpty() && packages.first()->GetType() == DataModel::ManifestType::PackageManager) {
        packageManagerEntry = std::static_pointer_cast<DataModel::PackageManagerManifest>(packages.first());
    }
    if (!packageManagerEntry) {
        Core::LogError(QStringLiteral("Mervik manifest section is empty or not parsed"));
        return 1;
    }
    if (!installerInstance) {
        // The executor names the instance first; without it the engine works for the default instance
        // rather than reading a missing one.
        Core::LogWarning(QStringLiteral("No installation instance was chosen; the default instance is used"));
        CreateInstance(QString());
    }

    const QString installerCache =
        SelectRolePath(installerManifest->GetInstallerCacheLocation(), asAdministrator);
    const QString downloadCache =
        SelectRolePath(installerManifest->GetDownloadCacheLocation(), asAdministrator);
    installerInstance->SetInstallerCacheFolder(QDir(installerCache));
    installerInstance->SetInstanceCacheFolder(QDir(downloadCache));
    // Set before the package manager's own paths are resolved further down, so that those paths
    // can refer to this variable.
    metaVariables->SetValue(Core::Constants::InstallerCacheRootPath, installerCache);

    packageManager = std::make_unique<PackageManager>(packageManagerEntry.get(), metaVariables.get(),
                                                      instanceId, asAdministrator);
    // The package manager got only a raw pointer; keeping the shared one here holds the manifest
    // past the end of this method. It must precede LogInstallerInfo, which would otherwise print
    // the Mervik version as "<Not defined>".
    packageManagerManifest = packageManagerEntry;

    LogInstallerInfo();
    InitializeDownloadCacheLocation();

    // Variables are resolved before the path is made absolute, since a path that still began with
    // a variable name would look relative.
    defaultDownloadCacheLocation = Core::Utils::GetAbsoluteNativePath(
        metaVariables->ResolveAllNamesUnchecked(installerInstance->GetDownloadCacheFolder()));

    const QString unifiedPackagesCache =
        SelectRolePath(packageManagerManifest->GetUnifiedPackagesCacheLocation(), asAdministrator);
    const QString cacheDatabase =
        SelectRolePath(packageManagerManifest->GetDatabaseLocation(), asAdministrator);
    locationInstances = std::make_unique<Core::Utils::LocationInstances>(QDir(installerCache));
    locationInstances->InitPackageManagerInstances(QDir(unifiedPackagesCache), QFileInfo(cacheDatabase));

    // Emitted once both objects are set up. Only raw pointers are passed and ownership stays here;
    // the destructor joins the worker thread before these members go.
    Q_EMIT InitializeDirectorySetter(locationInstances.get(), installerInstance.get());
    return 0;
}

// Replaces any earlier instance, so pointers from GetCurrentInstance become invalid. Call it
// before Initialize: that method gives the instance its cache folders and passes the id to the
// package manager, and neither is repeated here.
void Installer::CreateInstance(const QString& id)
{
    Core::LogInfo(QStringLiteral("Creating instance object with instanceId='%1'").arg(id));
    instanceId = id;
    installerInstance = std::make_unique<Core::Utils::InstallerInstance>(id);
    metaVariables->SetValue(Core::Constants::InstanceId, id);
}

QString Installer::GetLogFolderPrefix()
{
    return installerManifest->GetLogFolderPrefix();
}

bool Installer::GetAdminRightsRequired()
{
    return installerManifest->GetAdminRightsRequired();
}

QUrl Installer::GetInstallationGuideUrl()
{
    return installationGuideUrl;
}

QUrl Installer::GetSupportUrl()
{
    return supportUrl;
}

Proxy* Installer::GetProxy()
{
    // Made on first use and then shared by later callers; the engine keeps ownership. No lock
    // guards the creation, so calls must not overlap on different threads.
    if (!proxy) {
        proxy = std::make_unique<Proxy>(downloadManager.get());
    }
    return proxy.get();
}

void Installer::AddDownloadUrlReplacement(const QString& from, const QString& to)
{
    downloadManager->AddDownloadUrlReplacement(from, to);
}

bool Installer::CheckUrlAvailability(const QString& url, int timeoutMs)
{
    return downloadManager->CheckInternetConnection(url, timeoutMs);
}

void Installer::CheckInternetConnection(const QString& url)
{
    // With checks suppressed the answer is positive at once, without contacting a server.
    if (Core::DownloadManager::IsInternetConnectionSuppressed()) {
        Q_EMIT connectionOk();
        return;
    }
    // An address from the caller takes precedence. An empty one is replaced only when loading lost
    // its connection; otherwise the download manager receives the empty string.
    QString target = url;
    if (target.isEmpty() && loadingLostConnection.load()) {
        // No download of a run has named a server yet: the one the product could not be loaded from.
        const std::lock_guard<std::mutex> lock(loadingLostUrlMutex);
        target = loadingLostUrl;
    }
    // The check runs on the calling thread with a limit of 10000 ms, ten seconds, and the result
    // goes out as one of the two signals.
    if (downloadManager->CheckInternetConnection(target, internetConnectionTimeoutMs)) {
        Q_EMIT connectionOk();
    } else {
        Q_EMIT connectionFailed();
    }
}

Core::Version Installer::GetInstallerVersion()
{
    if (!installerManifest) {
        Core::LogWarning(
            QStringLiteral("Cannot get installer version: installer manifest is not initialized."));
        return Core::Version();
    }
    return installerManifest->GetVersion();
}

QList<DataModel::CheckSum> Installer::GetInstallerIntegrityData()
{
    if (!installerManifest) {
        Core::LogWarning(
            QStringLiteral("Cannot get installer integrity data: installer manifest is not initialized."));
        return {};
    }
    const QList<DataModel::Payload> payloads = installerManifest->GetPayloads();
    // An empty list can mean no manifest or a manifest without payloads; only the first case
    // leaves a warning in the log.
    return payloads.isEmpty() ? QList<DataModel::CheckSum>() : payloads.first().GetCheckSums();
}

Core::Version Installer::GetPackageManagerVersion()
{
    // The manifest is taken in Initialize, so until that has got past its early returns the answer
    // is the null version.
    if (!packageManagerManifest) {
        Core::LogWarning(QStringLiteral("Cannot get Mervik version: Mervik manifest is not initialized."));
        return Core::Version();
    }
    return packageManagerManifest->GetVersion();
}

void Installer::LogInstallerInfo()
{
    const QString stars(60, QLatin1Char('*'));
    const QStringList lines = {
        QString(),
        stars,
        QStringLiteral("              Installer version: %1").arg(VersionText(GetInstallerVersion())),
        QStringLiteral("          Installer SDK version: %1")
            .arg(VersionText(GetInstallationClientVersion())),
        QStringLiteral("        Mervik version: %1").arg(VersionText(GetPackageManagerVersion())),
        stars,
        QString(),
    };
    for (const QString& line : lines) {
        Core::LogUserInfo(line);
    }
}

Core::InstallMode Installer::GetInstallMode()
{
    return mode;
}

void Installer::SetConsoleMode(bool consoleMode)
{
    if (metaVariables) {
        // Stored as the unsigned number 1 or 0 rather than as a bool, so whoever reads the
        // variable must expect a number. SetServiceMode does the same.
        metaVariables->SetValue(Core::Constants::ConsoleMode, static_cast<uint>(consoleMode ? 1 : 0));
    }
}

void Installer::SetServiceMode(bool serviceMode)
{
    if (metaVariables) {
        metaVariables->SetValue(Core::Constants::ServiceMode, static_cast<uint>(serviceMode ? 1 : 0));
    }
}

void Installer::SetIgnoreErrors(bool value)
{
    ignoreErrors = value;
    Core::LogInfo(QStringLiteral("Set ignore errors: ignoreErrors=%1").arg(value ? 1 : 0));
}

Core::Utils::InstallerInstance* Installer::GetCurrentInstance()
{
    // Null until CreateInstance has run, either directly or through Initialize. The engine owns
    // the object.
    return installerInstance.get();
}

bool Installer::HasActiveProduct()
{
    return activeProduct != nullptr;
}

QStringList Installer::GetUserInterfaceErrors()
{
    return Core::Log::GetUserInterfaceErrors();
}

bool Installer::IsRestartRequired() const
{
    return Operations::RestartRequirement::IsSet();
}

// Takes no lock: the caller must hold graphMutex for as long as it uses the graph. The pointer
// belongs to the product and must not be deleted.
ComponentGraph* Installer::RequireActiveGraph() const
{
    if (!activeProduct || !activeProduct->GetGraph()) {
        throw Core::InvalidOperationException(QStringLiteral(
            "<Installer>: Cannot get active product's graph: active product or graph is null."));
    }
    return activeProduct->GetGraph();
}

Package* Installer::RequireActivePackage() const
{
    if (!activeProduct || !activeProduct->GetPackage()) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Current package is not initialized."));
    }
    return activeProduct->GetPackage();
}

// Checks in two steps so that the message names what is missing: no product or no package fails in
// RequireActivePackage, and a package without a graph fails here. Once that call returns,
// activeProduct is known not to be null.
ComponentGraph* Installer::RequireIdeGraph() const
{
    RequireActivePackage();
    if (!activeProduct->GetGraph()) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Current product graph is not initialized."));
    }
    return activeProduct->GetGraph();
}

} // namespace BramoInstaller::InstallClient
