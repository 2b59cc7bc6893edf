#include "installer/operations/OperationProperties.h"

#include "core/metavariables/MetaVariablesManager.h"
#include "installer/operations/NodeManifest.h"

namespace BramoInstaller::InstallClient::Operations {

OperationProperties::OperationProperties(ComponentNode* node, QHash<QString, QString>& properties)
    : node(node), properties(properties)
{
    properties.clear();
    if (node != nullptr && node->metaVariables) {
        manifest = NodeManifest(node);
    }
}

QString OperationProperties::Value(const QString& name) const
{
    return node->metaVariables->GetValue(name, false).toString();
}

void OperationProperties::Add(const QString& name)
{
    properties.insert(name, Value(name));
}

void OperationProperties::Add(const QString& name, const QString& value)
{
    properties.insert(name, value);
}

void OperationProperties::AddArpAndCacheRoot(const DataModel::UnifiedPackageManifest& manifest)
{
    if (!manifest.GetARP().GetId().isEmpty()) {
        Add(QStringLiteral("ArpSize"));
        Add(QStringLiteral("InstallerFilePath"));
    }
    Add(QStringLiteral("InstallerCacheRootPath"));
}

} // namespace BramoInstaller::InstallClient::Operations
