#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/types/CoreEnums.h"

#include <QObject>
#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {
class UnifiedPackageManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::InstallClient {

class Package;

/// One installable product of a package: its entry of the package manifest, the package (not owned) and,
/// once built, its component graph (owned). After the graph is built the product reads its header from the
/// root node's manifest.
class Product : public QObject
{
    Q_OBJECT

public:
    Product(Package* package, DataModel::UnifiedPackageManifest* manifest);
    ~Product() override;

    QString GetId() const;
    Core::Version GetVersion() const;
    QString GetLanguage() const;
    Index GetIndex() const;
    DataModel::UnifiedPackageManifest* GetManifest() const { return manifest; }
    Package* GetPackage() const { return package; }
    ComponentGraph* GetGraph() const { return graph.get(); }

    bool IsInstalled() const { return installed; }
    void SetInstalled(bool value) { installed = value; }
    QString& GetInstallDir() { return installDir; }
    void SetInstallDir(const QString& value) { installDir = value; }
    qint64 GetSize() const { return size; }
    void SetSize(qint64 value) { size = value; }

    /// Loads the package content; 1 with an error line when it fails, never throws.
    Core::ReturnCode LoadPackage();
    /// Loads the package content (every time) and builds the graph once; 1 with an error line on failure.
    Core::ReturnCode LoadGraph();

Q_SIGNALS:
    void ProductDataLoadingStarted();

private:
    QString Describe() const;

    DataModel::UnifiedPackageManifest* manifest;
    Package* package;
    std::unique_ptr<ComponentGraph> graph;
    bool installed = false;
    QString installDir;
    qint64 size = 0;
};

} // namespace BramoInstaller::InstallClient
