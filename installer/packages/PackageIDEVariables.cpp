/*
 * Translates IDE integration choices to and from named text values in the package's variable
 * environment. Nothing is cached here: each getter reads the environment again. Apply writes a
 * whole set of choices, while SetVisualStudioVersionSelected changes a single one. Writing and
 * reading both build the Visual Studio names through VisualStudioVariable, which keeps the two
 * sides in step.
 */
#include "installer/packages/PackageIDEVariables.h"

#include "core/constants/NameConstants.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/packages/IDEIntegrationData.h"

namespace BramoInstaller::InstallClient {

namespace {

namespace Names = Core::Constants;

// Gives the form that the entries of VisualStudioVersionNames have, the prefix and then the
// version text; GetVisualStudioVersions strips the same prefix to get back to the version.
QString EntryOf(const Core::Version& version)
{
    return Names::VisualStudioPrefix + version.ToString();
}

} // namespace

PackageIDEVariables::PackageIDEVariables(MetaVariables::MetaVariablesManager& environment)
    : environment(environment)
{
}

QString PackageIDEVariables::VisualStudioVariable(const QString& entry, bool buildTools)
{
    // The entry "VS17.0" gives "NEED_VS17.0_INTEGRATION", and for the Build Tools
    // "NEED_VS17.0_BuildTools_INTEGRATION".
    return Names::NeedPrefix + entry + (buildTools ? Names::BuildToolsSuffix : QString()) +
           Names::IntegrationSuffix;
}

void PackageIDEVariables::Apply(const IDEIntegrationData& data)
{
    SetPersistent(Names::EclipsePath, data.GetEclipsePath());
    environment.UnsetValue(Names::EclipseUIPath);
    SetPersistent(Names::EclipseSource, DataModel::EclipseSourceToString(data.GetEclipseSource()));
    SetPersistent(Names::XcodePath, data.GetXcodePath());
    SetPersistent(Names::XcodeSource, DataModel::XCodeSourceToString(data.GetXcodeSource()));
    for (const bool buildTools : {false, true}) {
        for (const QString& entry : Names::VisualStudioVersionNames) {
            // The listed names are cleared first because a version the data no longer holds would
            // otherwise keep its old value and still be reported by GetVisualStudioVersions.
            environment.UnsetValue(VisualStudioVariable(entry, buildTools));
        }
        const QList<Core::Version> versions =
            buildTools ? data.GetVisualStudioBuildToolsVersions() : data.GetVisualStudioVersions();
        for (const Core::Version& version : versions) {
            // A version in the data that is not launchable is still written, as "0", so
            // GetVisualStudioVersions lists it while IsVisualStudioVersionSelected answers false.
            const bool launchable = buildTools ? data.IsVisualStudioBuildToolsVersionLaunchable(version)
                                               : data.IsVisualStudioVersionLaunchable(version);
            SetVisualStudioVersionSelected(version, buildTools, launchable);
        }
    }
}

QList<Core::Version> PackageIDEVariables::GetVisualStudioVersions(bool buildTools) const
{
    QList<Core::Version> versions;
    for (const QString& entry : Names::VisualStudioVersionNames) {
        const QVariant value = environment.GetValue(VisualStudioVariable(entry, buildTools), true);
        if (!value.isNull() && value.isValid()) {
            versions.append(
                Core::Version(QString(entry).remove(Names::VisualStudioPrefix, Qt::CaseSensitive)));
        }
    }
    return versions;
}

bool PackageIDEVariables::IsVisualStudioVersionSelected(const Core::Version& version, bool buildTools) const
{
    // An unset variable reads as empty text, so it counts as not selected, just like "0".
    return GetText(VisualStudioVariable(EntryOf(version), buildTools)) == QLatin1String("1");
}

void PackageIDEVariables::SetVisualStudioVersionSelected(const Core::Version& version, bool buildTools,
                                                         bool selected)
{
    SetPersistent(VisualStudioVariable(EntryOf(version), buildTools),
                  selected ? QStringLiteral("1") : QStringLiteral("0"));
}

QString PackageIDEVariables::GetText(const QString& name) const
{
    const QVariant value = environment.GetValue(name, true);
    return value.isValid() ? value.toString() : QString();
}

void PackageIDEVariables::SetPersistent(const QString& name, const QString& value)
{
    // Differs from SetTransient only in the last argument, which makes the value persistent.
    environment.SetValue(name, value, {}, false, true);
}

void PackageIDEVariables::SetTransient(const QString& name, const QString& value)
{
    environment.SetValue(name, value, {}, false, false);
}

DataModel::EclipseSource PackageIDEVariables::GetEclipseSource() const
{
    return DataModel::StringToEclipseSource(GetText(Names::EclipseSource));
}

DataModel::XCodeSource PackageIDEVariables::GetXcodeSource() const
{
    return DataModel::StringToXCodeSource(GetText(Names::XcodeSource));
}

} // namespace BramoInstaller::InstallClient
