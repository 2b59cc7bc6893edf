// The packages and products the installer knows: the package folders of its installer cache and the one
// of the command line, and, once the front end has chosen, the active product's graph built and marked in
// the background.

#include "installer/engine/Installer.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/exception/IOException.h"
#include "core/instances/InstallerInstance.h"
#include "core/log/Log.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "installer/operations/FileReceiver.h"
#include "installer/operations/PackageManager.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace BramoInstaller::InstallClient {

namespace {

const QString failedToLoadPackage =
    QStringLiteral("Failed to load package.\nTry to download full installer package from remote source again "
                   "and re-start installation.");

bool HasEntries(const QString& directory)
{
    return !QDir(directory).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The failure page and the console show what failed before what to do about it; a load that already
// reported its own reason (a bad signature, say) is not told twice. errorsBefore: the number of
// user-interface errors when the load began.
void ReportPackageLoadFailure(const QString& reason, qsizetype errorsBefore)
{
    if (Core::Log::GetUserInterfaceErrors().size() == errorsBefore) {
        Core::LogUserInterfaceError(reason);
    } else {
        Core::LogError(reason);
    }
    Core::LogUserInterfaceError(failedToLoadPackage);
}

} // namespace

Package* Installer::CreatePackageFromDirectory(const QString& directory)
{
    Core::LogInfo(QStringLiteral("Create package from '%1'").arg(directory));
    const QString manifestPath = Core::Utils::CombinePaths(directory, Core::Constants::PackageManifestName);
    if (!HasEntries(directory) || !QFileInfo::exists(manifestPath)) {
        throw Core::IO::IOException(QStringLiteral("No package manifest found '%1'").arg(directory));
    }
    if (!Core::Utils::VerifyFileSignature(manifestPath)) {
        Core::LogUserInterfaceError(
            QStringLiteral("Signature verification failed.\nFailed to validate signature of file %1.")
                .arg(manifestPath));
        throw Core::IO::IOException(
            QStringLiteral("Invalid signature of package manifest '%1'").arg(manifestPath));
    }
    Package* package = packagesPool->Add(manifestPath, metaVariables);

    const QString downloadConfiguration =
        Core::Utils::CombinePaths(directory, Core::Constants::DownloadConfigManifestName);
    if (QFileInfo::exists(downloadConfiguration)) {
        package->SetDownloadConfigurationPath(downloadConfiguration);
    }
    const QString state = Core::Utils::CombinePaths(directory, Core::Constants::StateManifestName);
    if (QFileInfo::exists(state)) {
        package->LoadStateManifest(state);
    }
    CreatePackageProducts(package);
    return package;
}

void Installer::CreatePackageProducts(Package* package)
{
    for (const std::shared_ptr<DataModel::UnifiedPackageManifest>& manifest : package->GetPackages()) {
        if (!manifest || manifest->GetType() != DataModel::ManifestType::Product) {
            continue;
        }
        Product* product = productsPool->Add(package, manifest.get());
        if (product == nullptr) {
            Core::LogError(QStringLiteral("Cannot create Product in pool"));
            continue;
        }
        // Emitted on the loading task's thread; it reaches the front end queued.
        connect(product, &Product::ProductDataLoadingStarted, this, &IInstaller::ProductDataLoadingStarted,
                Qt::UniqueConnection);
        if (packageManager) {
            packageManager->CountProductComponents(product);
        }
        if (!product->IsInstalled()) {
            package->UpdateProductState(product);
        }
        package->UpdateProductInstalledSize(product);
    }
}

void Installer::LoadInstallerCache()
{
    const QString directory = InstallerCacheRoot();
    if (directory.isEmpty() || !QFileInfo(directory).isDir() || !HasEntries(directory)) {
        Core::LogInfo(QStringLiteral("Installer cache directory is not exist or empty"));
        return;
    }
    Core::LogInfo(QStringLiteral("Found installer cache directory, load packages '%1'").arg(directory));
    const QFileInfoList entries =
        QDir(directory).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        // The window's compiled QML shares the cache; it is no package.
        if (entry.fileName() == Core::Constants::QmlCacheFolderName) {
            continue;
        }
        const qsizetype errorsBefore = Core::Log::GetUserInterfaceErrors().size();
        try {
            CreatePackageFromDirectory(entry.absoluteFilePath());
        } catch (const Core::CoreException& exception) {
            ReportPackageLoadFailure(exception.GetMessage(), errorsBefore);
        }
    }
}

void Installer::LoadPackage(const QString& packagePath)
{
    Core::LogInfo(QStringLiteral("<LoadPackage>: '%1'").arg(packagePath));
    const qsizetype errorsBefore = Core::Log::GetUserInterfaceErrors().size();
    try {
        CreatePackageFromDirectory(packagePath);
        loadedPackagePath = packagePath;
    } catch (const Core::CoreException& exception) {
        ReportPackageLoadFailure(exception.GetMessage(), errorsBefore);
        throw Core::CoreException(exception.GetMessage());
    }
}

void Installer::ReloadPackages()
{
    Core::LogInfo(QStringLiteral("Starting packages reload."));
    SetActiveProduct(static_cast<Product*>(nullptr));
    {
        // No query may walk a graph of the pools while they go.
        const std::lock_guard<std::recursive_mutex> lock(graphMutex);
        productsPool = std::make_unique<ProductsPool>();
        packagesPool = std::make_unique<UnifiedObjectsPool<Package>>();
    }
    SetMode(Core::InstallMode::None);
    if (!loadedPackagePath.isNull()) {
        Core::LogInfo(QStringLiteral("Loading package from '%1'").arg(loadedPackagePath));
        LoadPackage(loadedPackagePath);
    }
    LoadInstallerCache();
    Q_EMIT installedProductsChanged();
    Core::LogInfo(QStringLiteral("Packages are reloaded."));
}

QString Installer::GetQmlCacheLocation()
{
    if (installerInstance == nullptr || installerManifest == nullptr) {
        return QString();
    }
    return Core::Utils::CombinePaths(InstallerCacheRoot(), Core::Constants::QmlCacheFolderName);
}

QString Installer::ReceivedFilesRoot() const
{
    // Beside the installer's package caches, not among them: the cache's loading takes every folder of
    // its root for a package.
    return InstallerCacheRoot() + QStringLiteral(".received");
}

QString Installer::ReceivedFilesFolder(Package& package)
{
    // Made by the first download into it; a run whose package has every file makes nothing.
    const QString folder = Core::Utils::CombinePaths(ReceivedFilesRoot(), package.GetObjectId());
    receivedFilesFolders.insert(folder);
    return folder;
}

void Installer::RemoveReceivedFiles()
{
    // A staging place for one run: the package cache keeps what an installed product needs.
    for (const QString& folder : std::as_const(receivedFilesFolders)) {
        if (QFileInfo::exists(folder) && !Core::Utils::IsPathMaliciousRecursive(folder)) {
            QDir(folder).removeRecursively();
        }
    }
    if (!receivedFilesFolders.isEmpty()) {
        QDir().rmdir(ReceivedFilesRoot());
    }
    receivedFilesFolders.clear();
}

void Installer::LoadProductUnifiedPackages()
{
    if (activeProduct != nullptr && activeProduct->GetPackage() != nullptr) {
        Package* package = activeProduct->GetPackage();
        package->SetFileReceiver(fileReceiver.get());
        package->SetReceivedFilesFolder(ReceivedFilesFolder(*package));
    }
    loadingLostConnection.store(false);
    auto* watcher = new QFutureWatcher<bool>();
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        const QFuture<bool> future = watcher->future();
        // A task that never ran has no result; that counts as a failure.
        const bool result = future.isValid() && future.resultCount() > 0 && future.result();
        Q_EMIT LoadProductUnifiedPackagesComplete(result);
        watcher->deleteLater();
    });
    loadingTask = QtConcurrent::run([this] { return LoadActiveProductGraph(); });
    watcher->setFuture(loadingTask);
}

bool Installer::HasProductLoadingLostConnection() const
{
    return loadingLostConnection.load();
}

bool Installer::LoadActiveProductGraph()
{
    const std::lock_guard<std::recursive_mutex> lock(graphMutex);
    try {
        if (activeProduct != nullptr && activeProduct->LoadGraph() == Core::ReturnCode::Success) {
            ApplyDefaultFilters();
            ApplyDownloadConfigurationSelection();
            return true;
        }
        Core::LogError(QStringLiteral("Cannot create graph for active product."));
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("Error product load: %1.").arg(exception.GetMessage()));
    }
    return false;
}

} // namespace BramoInstaller::InstallClient
