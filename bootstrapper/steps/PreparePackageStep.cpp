/*
 * Makes sure a package manifest is at hand, downloading one through the channel manifests if
 * necessary. Execute looks for a local file first; otherwise FindPackage tries the channel
 * includes in order, ProcessChannelManifest picks the newest matching package and
 * FetchPackageManifest stores it and records the product and folder. The downloads block in a
 * nested event loop, so Rollback can run while Execute is still on the stack. The flags
 * downloading and cancelRequested let the two agree on who delivers the result.
 */
#include "bootstrapper/steps/PreparePackageStep.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/DataManager.h"
#include "bootstrapper/steps/DownloadFolders.h"
#include "core/download/IDownloadManager.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/BootstrapperManifest.h"
#include "core/manifest/ChannelManifest.h"
#include "core/manifest/ManifestReference.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ChannelManifestReader.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/PackageManifestReader.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace BramoInstaller::Bootstrapper {

namespace {

const QString PackageManifestName = QStringLiteral("packagemanifest.json");

} // namespace

// The base gets no unit, because this step works for the whole run and not for a single unit.
PreparePackageStep::PreparePackageStep(int share, Core::DownloadManager::IDownloadManager* downloadManager,
                                       DataManager* dataManager, Bootstrapper* controller)
    : Step(nullptr, share), downloadManager(downloadManager), dataManager(dataManager), controller(controller)
{
    SetName(QStringLiteral("PreparePackage"));
}

PreparePackageStep::~PreparePackageStep() = default;

Bootstrapper& PreparePackageStep::Controller() const
{
    // The fallback is looked up at each call and not in the constructor, so building the step
    // without a controller does not touch the shared instance.
    return controller != nullptr ? *controller : Bootstrapper::Instance();
}

void PreparePackageStep::Execute()
{
    ClearResultDelivered();
    const QString packagesPath = Controller().GetPackagesPath();
    // A packages path that is set but does not exist is passed over for the folder beside the
    // program: with the program in /opt/app the candidate is
    // /opt/app/packages/packagemanifest.json.
    const QString candidate = !packagesPath.isEmpty() && QFileInfo::exists(packagesPath)
                                  ? Core::Utils::CombinePaths(packagesPath, PackageManifestName)
                                  : QDir::toNativeSeparators(QDir::cleanPath(Core::Utils::CombinePaths(
                                        QDir::toNativeSeparators(Core::Utils::GetApplicationDirPath()),
                                        QStringLiteral("packages"), PackageManifestName)));
    if (QFileInfo::exists(candidate)) {
        Core::LogInfo(QStringLiteral("Package manifest file '%1' exist, exiting the step").arg(candidate));
        ResultHandler(Core::ReturnCode::Success);
        return;
    }
    const auto manifest = dataManager->GetBootstrapperManifest();
    // Without a startup product there is nothing to search for, which counts as success and not as
    // an error.
    if (dataManager->GetStartupProductId().isEmpty() || !manifest ||
        manifest->GetStartupProduct().GetPackageId().isEmpty()) {
        ResultHandler(Core::ReturnCode::Success);
        return;
    }
    Core::LogDebug(QStringLiteral("Package manifest doesn't exist, will attempt to download it"));
    cancelRequested = false;
    bool found = false;
    {
        // Restores downloading at the end of this block, even if an exception leaves it. It must
        // be false before a result goes out, or a rollback started by that result would wait for a
        // download that has already ended.
        const QScopedValueRollback<bool> busy(downloading, true);
        found = FindPackage(*manifest);
    }
    // Tested before found, since a cancelled search also returns false and would otherwise be
    // reported as an error.
    if (cancelRequested) {
        // The one result of the work, delivered once the download it waited for has ended.
        Core::LogInfo(StepText(QStringLiteral("is cancelled")));
        ResultHandler(Core::ReturnCode::Cancel);
    } else if (found) {
        ResultHandler(Core::ReturnCode::Success);
    } else {
        Core::LogError(QStringLiteral("Haven't found any channel manifests"));
        ResultHandler(Core::ReturnCode::Error);
    }
}

bool PreparePackageStep::FindPackage(const DataModel::BootstrapperManifest& manifest)
{
    for (const auto& include : manifest.GetIncludes()) {
        // A cancelled download makes the current include fail like any other; without this test
        // the loop would go on to the next one.
        if (cancelRequested) {
            return false;
        }
        if (include && include->GetType() == DataModel::ManifestType::ChannelManifest) {
            // A bad channel or package manifest is one failed include, not the end of the run.
            try {
                // The first include that yields a package ends the search; later ones are not
                // compared with it.
                if (ProcessChannelManifest(*include)) {
                    return true;
                }
            } catch (const Core::CoreException& exception) {
                Core::LogError(exception.GetMessage());
            }
        }
    }
    return false;
}

// The flag is read after GetFile returns, so a transfer that completes although a cancel arrived
// meanwhile still counts as failed.
bool PreparePackageStep::Download(const QString& url, const QString& target)
{
    // Waits in a nested event loop, in which a cancel of the run can arrive: the rollback then ends the
    // wait instead of the step delivering a result from inside it.
    return downloadManager->GetFile(Core::DownloadManager::Job{url, target}, true).code ==
               Core::DownloadManager::RC_OK &&
           !cancelRequested;
}

bool PreparePackageStep::ProcessChannelManifest(const DataModel::ManifestReference& include)
{
    // The folder of the log file doubles as the work folder for the downloaded manifests.
    const QString workFolder = QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath();
    for (const DataModel::Payload& payload : include.GetPayloads()) {
        if (!Download(payload.GetUrl(), Core::Utils::CombinePaths(workFolder, payload.GetFileName()))) {
            Core::LogWarning(
                QStringLiteral("Could not download channel manifest file: %1").arg(payload.GetUrl()));
            return false;
        }
    }
    // Payloads are stored under their own names but the manifest is loaded by a fixed one, so one
    // of the payloads has to be called channelmanifest.json.
    const auto channel = DataModel::LoadSignedManifest<DataModel::ChannelManifest>(
        Core::Utils::CombinePaths(workFolder, QStringLiteral("channelmanifest.json")));
    if (!channel) {
        return false;
    }
    const QString productId = dataManager->GetBootstrapperManifest()->GetStartupProduct().GetPackageId();
    const Core::VersionRange range = include.GetPackageVersion();
    std::shared_ptr<DataModel::ManifestReference> chosen;
    for (const auto& package : channel->GetPackages()) {
        // The product id comes from the bootstrapper manifest, the accepted version range from the
        // include.
        if (!package || package->GetId() != productId || !range.MatchRange(package->GetVersion())) {
            continue;
        }
        Core::LogDebug(QStringLiteral("Found a potential packge: ") + package->GetObjectId());
        // Keeps the highest version: of 1.2, 1.5 and 1.4, all within the range, 1.5 is chosen. The
        // comparison is strict, so the first of two equal versions stays.
        if (!chosen || chosen->GetVersion() < package->GetVersion()) {
            chosen = package;
        }
    }
    if (!chosen) {
        Core::LogError(QStringLiteral("Could find any packages to download"));
        return false;
    }
    Core::LogDebug(QStringLiteral("Found the latest package: ") + chosen->GetObjectId());
    return FetchPackageManifest(*chosen, workFolder);
}

bool PreparePackageStep::FetchPackageManifest(const DataModel::ManifestReference& package,
                                              const QString& workFolder)
{
    const QString folder = Core::Utils::CombinePaths(workFolder, package.GetObjectId());
    // A folder that cannot be prepared makes the loop stop before its first download and ends in
    // the shared error below.
    bool fetched = PrepareDownloadFolder(folder);
    for (const DataModel::Payload& payload : package.GetPayloads()) {
        if (!fetched) {
            break;
        }
        Core::LogDebug(QStringLiteral("Downloading: ") + payload.GetUrl());
        // The published names are replaced by fixed ones: a payload such as abc.json.sig is saved
        // as the signature file of packagemanifest.json, a payload with another suffix as
        // packagemanifest.json itself. The signed load below uses that name.
        const bool isSignature = QFileInfo(payload.GetFileName()).suffix() == QStringLiteral("sig");
        const QString target = Core::Utils::CombinePaths(
            folder,
            isSignature ? Core::Utils::GetSignatureFilePath(PackageManifestName) : PackageManifestName);
        if (!Download(payload.GetUrl(), target)) {
            Core::LogError(QStringLiteral("Could not download package manifest file: ") +
                           payload.GetFileName());
            fetched = false;
        } else if (!Core::Utils::VerifyFileChecksum(target, payload.GetCheckSums())) {
            Core::LogError(QStringLiteral("Could not validete package manifest file checksum: ") + target);
            fetched = false;
        }
    }
    if (!fetched) {
        Core::LogError(QStringLiteral("Couldn't donwload package manifest: %1").arg(package.GetObjectId()));
        return false;
    }
    const auto packageManifest = DataModel::LoadSignedManifest<DataModel::PackageManifest>(
        Core::Utils::CombinePaths(folder, PackageManifestName));
    std::shared_ptr<DataModel::UnifiedPackageManifest> product;
    // A manifest that did not load is treated as an empty package list, so it ends in the same
    // error as a missing product.
    for (const auto& candidate : packageManifest
                                     ? packageManifest->GetPackages()
                                     : QList<std::shared_ptr<DataModel::UnifiedPackageManifest>>()) {
        // The package was chosen by the package id, while the product inside it is matched by the
        // startup product id and must also be of the Product type.
        if (candidate && candidate->GetType() == DataModel::ManifestType::Product &&
            candidate->GetId() == dataManager->GetStartupProductId()) {
            product = candidate;
            break;
        }
    }
    if (!product) {
        Core::LogError(QStringLiteral("Couldn't find product in package manifest: %1")
                           .arg(dataManager->GetStartupProductId()));
        return false;
    }
    // The shared data changes only here, after the checksums, the signed load and the product
    // search have succeeded, so a failed include leaves nothing behind for the next one.
    dataManager->SetStartupProductVersion(product->GetVersion());
    dataManager->SetStartupProductLanguage(product->GetLanguage());
    Controller().SetPackagesPath(folder);
    Core::LogInfo(QStringLiteral("Step %1 finished successfully, exiting").arg(GetName()));
    return true;
}

void PreparePackageStep::Rollback()
{
    LogRollbackStarted();
    // True while FindPackage is on the stack, which means this call came from inside its nested
    // event loop.
    if (downloading) {
        // The work ends with the cancel once its download has stopped; a result now would be a second one.
        cancelRequested = true;
        // Comes after the flag is set, so that the waiting Download already sees the cancel when
        // GetFile returns.
        downloadManager->CancelBlockingDownloads();
        return;
    }
    ResultHandler(Core::ReturnCode::Cancel);
}

} // namespace BramoInstaller::Bootstrapper
