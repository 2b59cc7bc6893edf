#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/installclient/ManifestWrapper.h"
#include "core/manifest/PackageManifest.h"
#include "core/types/CoreEnums.h"
#include "installer/packages/IDEIntegrationData.h"
#include "installer/packages/StateManifestWriter.h"
#include "installer/packages/UnifiedObjectsPool.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::DataModel {
class ContentManifest;
class DownloadConfigurationManifest;
class ManifestReference;
class StateManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::InstallClient {

class IFileReceiver;
class Product;

/// One product package as found in a folder: "packagemanifest.json" with its detached signature, the content
/// manifests it includes and the component folders they list. The package owns its variable environment
/// (the parent of every component's), the node pool that holds every component of its products once, and
/// builds a product's component graph on request.
class Package : public QObject
{
    Q_OBJECT

public:
    /// Reads nothing but the sizes of the manifest and its signature.
    Package(const QString& manifestPath,
            std::shared_ptr<MetaVariables::MetaVariablesManager> parentEnvironment);
    ~Package() override;

    /// Loaded on first use after its detached signature is verified; throws CoreException.
    DataModel::PackageManifest* GetPackageManifest();
    Index GetIndex();
    QString GetObjectId();
    QList<std::shared_ptr<DataModel::UnifiedPackageManifest>> GetPackages();
    /// The folder of packagemanifest.json.
    QString GetPath() const { return packageManifest.GetFolder(); }
    std::shared_ptr<MetaVariables::MetaVariablesManager> GetEnvironment() const { return environment; }
    ComponentNodePool& GetNodes() { return nodes; }

    /// Not owned; handed to every content-manifest and component wrapper.
    void SetFileReceiver(IFileReceiver* fileReceiver) { receiver = fileReceiver; }
    /// Where the files that the manifests name by url and the package folder lacks are received: a folder
    /// of the installer's own cache that mirrors the package folder, so a package folder that is read only
    /// (a medium, a share) is never written to. Empty: into the package folder itself.
    void SetReceivedFilesFolder(const QString& folder) { receivedFilesFolder = folder; }
    QString GetReceivedFilesFolder() const { return receivedFilesFolder; }
    /// Puts every component that the content manifests below the package manifest list into the node pool;
    /// a component already there keeps its first location. Throws CoreException, after putting the message
    /// in the user-interface error list at each level it passes.
    void LoadContent();
    /// The product's graph built from its root node, with its mutually exclusive groups linked and its
    /// pre-download files received; null when the product has no node or a pre-download is refused.
    std::unique_ptr<ComponentGraph> CreateProductGraph(const QString& id, const Core::Version& version,
                                                       const QString& language);
    /// The distinct content manifests that listed the nodes last, in the pool order of the nodes.
    QStringList GetUnifiedPackagesPaths() const;

    /// Reads the recorded state (no integrity check: the engine writes it itself). A file that cannot be
    /// read is reported with its path and counts as nothing recorded; it is left as it is on disk.
    void LoadStateManifest(const QString& path);
    /// Null when no state is loaded.
    DataModel::StateManifest* GetStateManifest() const;
    /// Replaces the file as a whole (temporary file and rename); 1 when the package manifest is unavailable.
    Core::ReturnCode WriteStateManifest(const QString& path);
    /// Writes "<folder>/<object id>/state.json".
    Core::ReturnCode WriteStateManifestToFolder(const QString& folder);
    /// Names the download configuration; nothing is read yet.
    void SetDownloadConfigurationPath(const QString& path);
    /// Loaded on first use; null when none is named or it cannot be read.
    DataModel::DownloadConfigurationManifest* GetDownloadConfigurationManifest();
    /// graph may be null: then only the header is written.
    Core::ReturnCode WriteDownloadConfigurationManifest(const QString& path, ComponentGraph* graph);
    /// The product's installed flag and folder from the recorded state, when it records the product.
    void UpdateProductState(Product* product);
    /// An installed product's size from the recorded state, when it records the product.
    void UpdateProductInstalledSize(Product* product);

    /// Copies the package into "<cacheRoot>/<object id>"; on failure the cache message goes to the
    /// user-interface error list and is thrown as CoreException.
    void CreatePackageCache(const QString& cacheRoot);
    /// Where CreatePackageCache puts the copy of a file or folder of the package; empty for one that lies
    /// outside the package.
    QString CacheCopyOf(const QString& cacheRoot, const QString& path);
    /// Copies the package manifest, the content manifests and every component's manifest and cached
    /// payloads, each with its signature, as one transaction: all of them or none. Sources that are
    /// missing are skipped. Throws IO::IOException when the target cannot be made a protected folder.
    void CopyPackageTo(const QString& target);

    /// Stores the data and writes its choices into the package variables.
    void SetIDEIntegrationData(const IDEIntegrationData& data);
    const IDEIntegrationData& GetIDEIntegrationData() const { return ideIntegrationData; }
    QList<Core::Version> GetVisualStudioVersions() const;
    QList<Core::Version> GetVisualStudioBuildToolsVersions() const;
    bool IsVisualStudioVersionSelected(const Core::Version& version) const;
    bool IsVisualStudioBuildToolsVersionSelected(const Core::Version& version) const;
    void SetVisualStudioVersionSelected(const Core::Version& version, bool selected);
    void SetVisualStudioBuildToolsVersionSelected(const Core::Version& version, bool selected);
    /// The UI path when ui; empty when unset.
    QString GetEclipsePath(bool ui) const;
    /// A non-empty path must be an Eclipse installation; false with the error text otherwise.
    bool SetEclipsePath(const QString& path, QString& error, bool alsoUI);
    DataModel::EclipseSource GetEclipseSource() const;
    void SetEclipseSource(DataModel::EclipseSource source);
    /// Whether the stored integration data names an Eclipse path.
    bool HasEclipsePath() const { return !ideIntegrationData.GetEclipsePath().isEmpty(); }
    /// With an embedded Eclipse, its path resolved in the environment of the component that carries it.
    void ResolveEmbeddedEclipsePath();
    QString GetXcodePath() const;
    /// A non-empty path must hold an Xcode version that the stored data supports; false with the error text
    /// otherwise.
    bool SetXcodePath(const QString& path, QString& error);
    DataModel::XCodeSource GetXcodeSource() const;
    void SetXcodeSource(DataModel::XCodeSource source);
    QString GetUserLogFilePath() const;
    void SetUserLogFilePath(const QString& path);

Q_SIGNALS:
    void ProductDataLoadingStarted();

private:
    void LoadIncludes(const QList<std::shared_ptr<DataModel::ManifestReference>>& includes,
                      const QString& folder);
    void LoadContentManifest(const ManifestReference& location);
    void AddPackagesOf(const DataModel::ContentManifest& content, const QString& path);
    /// The path a file of the package is received at: as it stands when it is there or has no url, else
    /// its place below the received-files folder.
    QString ReceivedFilePath(const QString& path, const QString& url) const;
    bool ReceivePreDownloads(ComponentGraph& graph);

    /// The package manifest, or null after the error line the state writers report.
    DataModel::PackageManifest* ManifestForWriting();
    /// The recorded entry of the product, or null.
    const DataModel::PackageState* RecordedStateOf(Product* product) const;

    std::shared_ptr<MetaVariables::MetaVariablesManager> environment;
    ManifestWrapper<DataModel::PackageManifest> packageManifest;
    std::unique_ptr<ManifestWrapper<DataModel::StateManifest>> stateManifest;
    std::unique_ptr<ManifestWrapper<DataModel::DownloadConfigurationManifest>> downloadConfiguration;
    ComponentNodePool nodes;
    QMap<ComponentNode*, QString> contentManifestOfNode;
    IDEIntegrationData ideIntegrationData;
    /// The entries of the loaded state; replaced as a whole by every load.
    std::unique_ptr<PackageStatesPool> packageStates;
    IFileReceiver* receiver = nullptr;
    QString receivedFilesFolder;
    /// The content manifests being loaded, so an include that leads back to one of them ends.
    QSet<QString> loading;
};

} // namespace BramoInstaller::InstallClient
