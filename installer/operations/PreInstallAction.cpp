/*
 * Fills the property map of an install through an OperationProperties built on the node and that
 * map. Each integration is added only when the manifest lists packages or versions for it and the
 * matching property asks for it. The Add/Remove Programs data and the cache root follow for any
 * node with a manifest, whatever integrations were chosen.
 */
#include "installer/operations/PreInstallAction.h"

#include "core/manifest/IDEIntegration.h"
#include "installer/operations/OperationProperties.h"

#include <QStringList>

namespace BramoInstaller::InstallClient::Operations {

namespace {

const QStringList& VisualStudioYears()
{
    static const QStringList years{QStringLiteral("2017"), QStringLiteral("2019"), QStringLiteral("2022"),
                                   QStringLiteral("2026")};
    return years;
}

// Only the exact text "1" asks for an integration.
void AddWantedIntegrations(OperationProperties& added, const QString& suffix)
{
    for (const QString& year : VisualStudioYears()) {
        // For year 2022 the suffix _BuildTools gives NEED_VS2022_BuildTools_INTEGRATION, and an
        // empty suffix gives NEED_VS2022_INTEGRATION.
        const QString name = QStringLiteral("NEED_VS") + year + suffix + QStringLiteral("_INTEGRATION");
        if (added.Value(name) == QLatin1String("1")) {
            added.Add(name, QStringLiteral("1"));
        }
    }
}

} // namespace

void PreInstallAction::Execute(QHash<QString, QString>& properties)
{
    OperationProperties added(node, properties);
    const DataModel::UnifiedPackageManifest* manifest = added.Manifest();
    if (manifest == nullptr) {
        return;
    }
    const DataModel::IDEIntegration ide = manifest->GetIDEIntegration();
    if (!ide.GetVisualStudio().GetPackages().isEmpty()) {
        AddWantedIntegrations(added, QString());
    }
    if (!ide.GetVisualStudio().GetSupportedBuildToolsVersions().isEmpty()) {
        AddWantedIntegrations(added, QStringLiteral("_BuildTools"));
    }
    // The package test comes first, so EclipseSource is not looked up for a manifest without
    // Eclipse packages; the Xcode step below works the same way.
    if (!ide.GetEclipse().GetPackages().isEmpty() &&
        DataModel::StringToEclipseSource(added.Value(QStringLiteral("EclipseSource"))) !=
            DataModel::EclipseSource::None) {
        added.Add(QStringLiteral("EclipsePath"));
    }
    if (!ide.GetXcode().GetPackages().isEmpty() &&
        DataModel::StringToXCodeSource(added.Value(QStringLiteral("XcodeSource"))) !=
            DataModel::XCodeSource::None) {
        added.Add(QStringLiteral("XcodeVersion"));
    }
    added.AddArpAndCacheRoot(*manifest);
}

} // namespace BramoInstaller::InstallClient::Operations
