#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/manifest/CheckSum.h"
#include "installer/operations/OperationsSequence.h"

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
} // namespace BramoInstaller::Core::DownloadManager

namespace BramoInstaller::DataModel {
class PackageManifest;
class UnifiedPackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
} // namespace BramoInstaller::PackageManagerCommon::DB

namespace BramoInstaller::InstallClient {

class Package;
class Proxy;

/// Decides what one run does and in which order: from the marked component graph of the active product it
/// builds the operations sequence (package operations that start the package manager for single
/// components, and the session operations around them) with one collection request per package operation.
/// Lives as long as its strategy and serves one run; operation ids stay unique within that run.
class SequenceCreator
{
public:
    SequenceCreator();
    ~SequenceCreator();
    SequenceCreator(const SequenceCreator&) = delete;
    SequenceCreator& operator=(const SequenceCreator&) = delete;

    void SetCacheLocations(const QString& installerCacheRoot, const QString& downloadCacheRoot);
    /// Not owned; may be null.
    void SetCacheDatabase(PackageManagerCommon::DB::CacheDatabase* database) { cacheDatabase = database; }
    void SetInstanceId(const QString& id) { instanceId = id; }
    void SetInstallerId(const QString& id) { installerId = id; }
    /// Not owned; may be null.
    void SetPackageManifest(DataModel::PackageManifest* manifest) { packageManifest = manifest; }
    void SetIgnoreErrors(bool value) { ignoreErrors = value; }
    /// Not owned; may be null.
    void SetProxy(Proxy* value) { proxy = value; }
    void SetPackageManagerPath(const QString& path) { packageManagerPath = path; }
    void SetPackageManagerChecksums(const QList<DataModel::CheckSum>& checksums)
    {
        packageManagerChecksums = checksums;
    }

    QString installSessionId;
    QString repairSessionId;
    QString removeSessionId;
    QString rollbackSessionId;

    /// Install and modify runs: installations of the selected components, removals of the deselected ones
    /// and of the components that an installed one replaces. Throws Core::CoreException.
    void CreateModifySequence(OperationsSequence& sequence, ComponentGraph* graph, Package* package);
    void CreateRepairSequence(OperationsSequence& sequence, ComponentGraph* graph, Package* package);
    void CreateRemoveSequence(OperationsSequence& sequence, ComponentGraph* graph);
    /// Throws Core::MalformedPackageException when the package names no bootstrapper to download.
    void CreateDownloadSequence(OperationsSequence& sequence, ComponentGraph* graph, Package* package,
                                const QString& downloadLocation,
                                Core::DownloadManager::IDownloadManager* downloadManager);

private:
    QString installerCacheRoot;
    QString downloadCacheRoot;
    QString instanceId;
    QString installerId;
    QString packageManagerPath;
    QList<DataModel::CheckSum> packageManagerChecksums;
    bool ignoreErrors = false;
    Proxy* proxy = nullptr;
    DataModel::PackageManifest* packageManifest = nullptr;
    PackageManagerCommon::DB::CacheDatabase* cacheDatabase = nullptr;
};

} // namespace BramoInstaller::InstallClient
