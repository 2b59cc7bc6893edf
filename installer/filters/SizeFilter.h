#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/types/CoreEnums.h"
#include "installer/filters/BaseFilter.h"

#include <QHash>
#include <QList>
#include <QString>

#include <unordered_set>

namespace BramoInstaller::DataModel {
class PackageManifest;
class UnifiedPackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::InstallClient {

/// The last step of every filter sequence: how many bytes each reachable component must download and adds
/// on disk, alone and together with its selected descendants, and the graph's totals for the selection.
/// On request every file is charged to the directory that receives it, for the disk-space check, with the
/// room it takes there: its size rounded up to whole blocks of the directory's volume. A
/// component's own sizes cost file-system checks, so they are kept between runs until the download path
/// changes; the installer keeps one filter for its active product, the sequences a fresh one each time.
class SizeFilter : public BaseFilter
{
public:
    /// logSizePerComponent: the log folder's reserve per component (2 MiB).
    static constexpr qint64 LogSizePerComponent = 2097152;

    /// packageManifest is not owned. In a download-only run the bootstrapper archive it includes is part of
    /// the download, as the progress page counts it, unless the package folder holds its copy.
    SizeFilter(ComponentGraph* graph, Core::InstallMode mode, const QString& installerCachePath,
               const QString& packageCachePath, const QString& downloadPath, const QString& packagePath,
               const QList<QString>& packageFiles, DataModel::PackageManifest* packageManifest);
    ~SizeFilter() override;

    void Execute() override;

    /// Computes everything again with directory charging and answers the bytes needed per resolved
    /// directory.
    QHash<QString, qint64> CalculateDirectorySizes();
    /// Own sizes are computed again on the next run when the path changes.
    void SetDownloadPath(const QString& path);
    void SetMode(Core::InstallMode newMode);
    /// Where the files the package folder lacked were received: the package's copy into the installer cache
    /// takes them from there.
    void SetReceivedFilesFolder(const QString& folder);

private:
    void Execute(ComponentGraph* target, bool calculateDirectorySizes);
    /// Walks the graph below the root once; see the source for how the subtree sets are kept.
    void Walk(ComponentNode* root, bool calculateDirectorySizes, qint64& logReserve);
    /// Own sizes (once per node until reset), totals and the log reserve of a node the walk enters.
    void Enter(ComponentNode* node, bool calculateDirectorySizes, qint64& logReserve);
    void ComputeOwnSizes(ComponentNode* node, bool calculateDirectorySizes);
    qint64 UpdateInstallerCacheSize(bool calculateDirectorySizes);
    void AddPackageCopy(bool calculateDirectorySizes);
    void AddComponentsToInstallerCache(bool calculateDirectorySizes);
    void AddToInstallerCache(ComponentNode* node, const QString& target, qint64 size,
                             bool calculateDirectorySizes);
    /// The bootstrapper archive that a download-only run fetches; 0 when the package folder has it.
    qint64 BootstrapperDownloadSize() const;
    void AddSize(ComponentNode* node, const QString& path, qint64 size, bool installation,
                 bool calculateDirectorySizes);
    /// Charges the size to the directory as far as the node's selection and installed state make it change.
    void ChargeBySelection(ComponentNode* node, const QString& path, qint64 size, bool installation);
    void AddCupFileList(ComponentNode* node, const DataModel::UnifiedPackageManifest& manifest,
                        bool calculateDirectorySizes);
    void ChargeUnsizedInstallation(ComponentNode* node, const DataModel::UnifiedPackageManifest& manifest);
    void ChargeDirectory(ComponentNode* node, const QString& path, qint64 size);
    /// The block size of the volume that receives the directory, asked once per directory and run; 0 when
    /// it is not known.
    qint64 BlockSizeOf(const QString& directory);

    Core::InstallMode mode;
    QString installerCachePath;
    QString packageCachePath;
    QString downloadPath;
    QString packagePath;
    std::unordered_set<const ComponentNode*> processedNodes;
    QList<QString> packageFiles;
    DataModel::PackageManifest* packageManifest; // not owned
    QHash<QString, qint64> directorySizes;
    QHash<QString, qint64> blockSizes;
    QString receivedFilesFolder;
    qint64 installerCacheSize = 0;
    /// The installer cache's share is computed once, whatever it came to, until the directory sizes are
    /// asked for.
    bool installerCacheSizeKnown = false;
};

} // namespace BramoInstaller::InstallClient
