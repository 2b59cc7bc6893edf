#pragma once

#include "bootstrapper/steps/Step.h"

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
}

namespace BramoInstaller::DataModel {
class BootstrapperManifest;
class ManifestReference;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::Bootstrapper {

class Bootstrapper;
class DataManager;

/// Makes sure a package manifest of the product the installer is to start is at hand: the one shipped in
/// the package folder, or the newest matching package found through the channel manifests the
/// bootstrapper manifest includes, whose package manifest it downloads and checks. The folder of that
/// manifest becomes the controller's packages path.
///
/// Every failure of one channel include, a bad signature included, moves on to the next include; when
/// none is left the step fails, so the rollback puts the earlier installation back.
class PreparePackageStep : public Step
{
    Q_OBJECT

public:
    /// `controller` receives the packages path; null means the process-wide controller.
    PreparePackageStep(int share, Core::DownloadManager::IDownloadManager* downloadManager,
                       DataManager* dataManager, Bootstrapper* controller = nullptr);
    ~PreparePackageStep() override;

    void Rollback() override;

public Q_SLOTS:
    void Execute() override;

private:
    /// Tries the channel includes in order; true once one led to the product's package manifest.
    bool FindPackage(const DataModel::BootstrapperManifest& manifest);
    /// Downloads and waits; false when the download failed or the step was cancelled meanwhile.
    bool Download(const QString& url, const QString& target);
    bool ProcessChannelManifest(const DataModel::ManifestReference& include);
    bool FetchPackageManifest(const DataModel::ManifestReference& package, const QString& workFolder);
    Bootstrapper& Controller() const;

    Core::DownloadManager::IDownloadManager* downloadManager = nullptr;
    DataManager* dataManager = nullptr;
    Bootstrapper* controller = nullptr;
    /// Execute waits for a download right now.
    bool downloading = false;
    /// A rollback arrived while Execute waited.
    bool cancelRequested = false;
};

} // namespace BramoInstaller::Bootstrapper
