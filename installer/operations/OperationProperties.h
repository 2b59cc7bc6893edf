#pragma once

#include "core/installclient/ComponentGraph.h"

#include <QHash>
#include <QString>

namespace BramoInstaller::InstallClient::Operations {

/// What both pre-operation actions add: one property per variable name, valued with the variable's text.
class OperationProperties
{
public:
    /// Clears the properties.
    OperationProperties(ComponentNode* node, QHash<QString, QString>& properties);

    /// The node's manifest; null when the node, its variables or its manifest are missing, and then
    /// nothing is to be added.
    const DataModel::UnifiedPackageManifest* Manifest() const { return manifest; }

    /// The variable's text.
    QString Value(const QString& name) const;
    void Add(const QString& name);
    void Add(const QString& name, const QString& value);
    /// "ArpSize" and "InstallerFilePath" for a package with an Add/Remove Programs entry, then
    /// "InstallerCacheRootPath".
    void AddArpAndCacheRoot(const DataModel::UnifiedPackageManifest& manifest);

private:
    ComponentNode* node;
    QHash<QString, QString>& properties;
    const DataModel::UnifiedPackageManifest* manifest = nullptr;
};

} // namespace BramoInstaller::InstallClient::Operations
