/*
 * Collects the IDE needs of the graph's components, corrects them against what the machine has and
 * passes the result to the package. Execute fills foundKinds and a local IDEIntegrationData, lets
 * the Visual Studio and Build Tools corrections edit that data, and then hands it over. In Install
 * mode UseDefaults then takes paths from the package's environment variables; in other modes
 * RestoreChoices reads the settings of the state manifest. Both of these act on the package itself
 * and look at requestedKinds, whereas the corrections depend on foundKinds.
 */
#include "installer/filters/IDEIntegrationDataFilter.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/IDEIntegration.h"
#include "core/manifest/StateManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/GraphIDEData.h"
#include "installer/packages/IDEIntegrationData.h"
#include "installer/packages/Package.h"

namespace BramoInstaller::InstallClient {

namespace {

using DataModel::IDEType;

// Each year is both a part of a variable name and a text compared with Version::ToString(), so a
// version has to print as the bare year, such as 2022, to match.
const QStringList visualStudioYears = {QStringLiteral("2017"), QStringLiteral("2019"), QStringLiteral("2022"),
                                       QStringLiteral("2026")};
const QString visualStudioPrefix = QStringLiteral("VS");
const QString buildToolsInfix = QStringLiteral("_BuildTools");
const QString defaultXcodePath = QStringLiteral("/Applications/Xcode.app");

// An invalid or null variant counts as false, so a variable without an answer reads as not
// installed.
bool IsTrue(const QVariant& value)
{
    return !value.isNull() && value.isValid() && value.toBool();
}

// The years whose variable "<VS year><suffix>" the Visual Studio searcher answers true.
QStringList InstalledYears(MetaVariables::MetaVariablesManager& environment, const QString& suffix)
{
    QStringList years;
    for (const QString& year : visualStudioYears) {
        if (IsTrue(environment.GetValue(visualStudioPrefix + year + suffix, false))) {
            years.append(year);
        }
    }
    return years;
}

// Builds the settings key of one version: 2019 gives NEED_VS2019_INTEGRATION with an empty infix
// and NEED_VS2019_BuildTools_INTEGRATION with buildToolsInfix. RestoreChoices looks stored choices
// up under these names, so with another spelling they would no longer be found and the versions
// would be deselected.
QString NeedVariable(const Core::Version& version, const QString& infix)
{
    return QStringLiteral("NEED_") + visualStudioPrefix + version.ToString() + infix +
           QStringLiteral("_INTEGRATION");
}

} // namespace

IDEIntegrationDataFilter::IDEIntegrationDataFilter(ComponentGraph* graph, Core::InstallMode mode,
                                                   Package* package,
                                                   const QList<DataModel::IDEType>& requestedKinds)
    : BaseFilter(graph), mode(mode), package(package), requestedKinds(requestedKinds)
{
    name = QStringLiteral("IDEIntegrationDataFilter");
}

void IDEIntegrationDataFilter::Execute()
{
    // Cleared before the checks, so a run that returns early reports no kinds instead of those of
    // the run before.
    foundKinds.clear();
    if (package == nullptr || graph == nullptr || graph->root == nullptr) {
        return;
    }
    try {
        IDEIntegrationData data = GetIDEIntegrationData(graph, requestedKinds, foundKinds);
        // The corrections edit the data in place, so they have to be done before the package
        // receives it.
        if (foundKinds.contains(IDEType::VisualStudio)) {
            CorrectVisualStudio(data);
        }
        if (foundKinds.contains(IDEType::VisualStudioBuildTools)) {
            CorrectBuildTools(data);
        }
        package->SetIDEIntegrationData(data);
        if (mode == Core::InstallMode::Install) {
            UseDefaults();
        } else {
            RestoreChoices();
        }
    } catch (const Core::CoreException& failure) {
        // Only a Core::CoreException ends here; other exceptions go on to the caller. A failure
        // before the hand-over to the package also skips the defaults and the stored choices.
        Core::LogError(QStringLiteral("Exception occured during execution of IDEIntegrationDataFilter: '%1'")
                           .arg(failure.GetMessage()));
    }
}

// Leaves installed versions as they are and records the others as incomplete or missing. With 2019
// installed, 2022 present only as internal and 2017 not present, 2022 becomes incomplete and 2017
// missing. A version outside visualStudioYears is never found in the installed list, so it takes
// one of these two ways as well.
void IDEIntegrationDataFilter::CorrectVisualStudio(IDEIntegrationData& data)
{
    MetaVariables::MetaVariablesManager& environment = *package->GetEnvironment();
    const QStringList installed = InstalledYears(environment, QStringLiteral("_Installed"));
    for (const Core::Version& version : data.GetVisualStudioVersions()) {
        const QString year = version.ToString();
        if (installed.contains(year)) {
            continue;
        }
        // Present only as an internal installation: it can be completed; otherwise it is missing.
        if (IsTrue(environment.GetValue(visualStudioPrefix + year + QStringLiteral("_InstalledInternal"),
                                        false))) {
            data.AddIncompleteVisualStudioVersion(version);
        } else {
            data.AddMissingVisualStudioVersion(version);
        }
    }
}

// Unlike Visual Studio, a Build Tools version that is not installed is removed from the data
// instead of being recorded as missing. For 2022 the answer comes from the variable
// VS2022_BuildTools_VC_Installed.
void IDEIntegrationDataFilter::CorrectBuildTools(IDEIntegrationData& data)
{
    MetaVariables::MetaVariablesManager& environment = *package->GetEnvironment();
    const QStringList installed =
        InstalledYears(environment, buildToolsInfix + QStringLiteral("_VC_Installed"));
    for (const Core::Version& version : data.GetVisualStudioBuildToolsVersions()) {
        if (!installed.contains(version.ToString())) {
            data.RemoveVisualStudioBuildToolsVersion(version);
        }
    }
}

void IDEIntegrationDataFilter::UseDefaults()
{
    MetaVariables::MetaVariablesManager& environment = *package->GetEnvironment();
    if (requestedKinds.contains(IDEType::Eclipse)) {
        const QVariant path = environment.GetValue(QStringLiteral("EclipseDefaultPath"), false);
        const QVariant source = environment.GetValue(QStringLiteral("EclipseSource"), false);
        // Both variables must hold text: the source decides whether the path is passed as a custom
        // one, so a path alone is not used.
        if (path.isValid() && source.isValid() && !path.toString().isEmpty() &&
            !source.toString().isEmpty()) {
            QString error;
            const bool custom =
                DataModel::StringToEclipseSource(source.toString()) == DataModel::EclipseSource::Custom;
            if (!package->SetEclipsePath(path.toString(), error, custom)) {
                Core::LogWarning(
                    QStringLiteral("Failed to set EclipsePath from cached products: %1 is not a valid "
                                   "path (reason: %2).")
                        .arg(path.toString(), error));
            }
        }
    }
    if (requestedKinds.contains(IDEType::Xcode)) {
        const QVariant path = environment.GetValue(QStringLiteral("XcodePath"), false);
        // The default is tried only when the variable is there but empty. A path already given is
        // left alone, and an invalid or null variant leads to no call.
        if (path.isValid() && !path.isNull() && path.toString().isEmpty()) {
            QString error;
            if (!package->SetXcodePath(defaultXcodePath, error)) {
                Core::LogWarning(QStringLiteral("Default XcodePath %1 is not a valid path (reason: %2).")
                                     .arg(defaultXcodePath, error));
            }
        }
    }
}

void IDEIntegrationDataFilter::RestoreChoices()
{
    const DataModel::StateManifest* state = package->GetStateManifest();
    // Without a state manifest there are no stored choices, and the package keeps what the
    // integration data gave it.
    if (state == nullptr) {
        return;
    }
    const QHash<QString, QString> settings = state->GetSettings();
    if (requestedKinds.contains(IDEType::Eclipse)) {
        RestoreEclipse(settings);
    }
    if (requestedKinds.contains(IDEType::Xcode)) {
        RestoreXcode(settings);
    }
    if (requestedKinds.contains(IDEType::VisualStudio)) {
        for (const Core::Version& version : package->GetVisualStudioVersions()) {
            // QHash::value gives an empty string for a key that is not stored, so a version with
            // no stored choice is deselected just like one stored with another value than 1. The
            // loop only deselects; a stored 1 leaves the version as it is.
            if (settings.value(NeedVariable(version, QString())) != QLatin1String("1")) {
                package->SetVisualStudioVersionSelected(version, false);
            }
        }
    }
    if (requestedKinds.contains(IDEType::VisualStudioBuildTools)) {
        for (const Core::Version& version : package->GetVisualStudioBuildToolsVersions()) {
            if (settings.value(NeedVariable(version, buildToolsInfix)) != QLatin1String("1")) {
                package->SetVisualStudioBuildToolsVersionSelected(version, false);
            }
        }
    }
}

// Reconciles the stored source with what the package has now. A stored Embedded ends as None if
// the package has no Eclipse path, and a source that is neither Custom nor Embedded ends as
// Embedded if it has one. Only Custom makes use of the stored path.
void IDEIntegrationDataFilter::RestoreEclipse(const QHash<QString, QString>& settings)
{
    const QString pathKey = QStringLiteral("EclipsePath");
    const QString sourceKey = QStringLiteral("EclipseSource");
    // The path and the source are restored as a pair; if either key is absent, the package's
    // Eclipse settings stay untouched.
    if (!settings.contains(pathKey) || !settings.contains(sourceKey)) {
        return;
    }
    using DataModel::EclipseSource;
    EclipseSource source = DataModel::StringToEclipseSource(settings.value(sourceKey));
    if (source == EclipseSource::Custom) {
        QString error;
        if (!package->SetEclipsePath(settings.value(pathKey), error, true)) {
            Core::LogWarning(
                QStringLiteral(
                    "EclipsePath %1 is not a valid path (reason: %2). EclipseSource will be set to None")
                    .arg(settings.value(pathKey), error));
            // This changes only the local value; the one SetEclipseSource call at the end applies
            // it, whichever branch ran.
            source = EclipseSource::None;
        }
    } else if (source == EclipseSource::Embedded) {
        if (!package->HasEclipsePath()) {
            Core::LogWarning(
                QStringLiteral("Embedded eclipse is not installed in the package or will be removed. "
                               "EclipseSource will be set to None"));
            source = EclipseSource::None;
        }
    } else if (package->HasEclipsePath()) {
        Core::LogWarning(
            QStringLiteral("Embedded eclipse is not installed in the package, but will be installed. "
                           "EclipseSource will be set to Embedded"));
        source = EclipseSource::Embedded;
    }
    package->SetEclipseSource(source);
}

// Offers the stored path to the package whatever the stored source is, unlike RestoreEclipse. The
// source is set after the path, because a refused path replaces it with None.
void IDEIntegrationDataFilter::RestoreXcode(const QHash<QString, QString>& settings)
{
    const QString pathKey = QStringLiteral("XcodePath");
    const QString sourceKey = QStringLiteral("XcodeSource");
    if (!settings.contains(pathKey) || !settings.contains(sourceKey)) {
        return;
    }
    DataModel::XCodeSource source = DataModel::StringToXCodeSource(settings.value(sourceKey));
    QString error;
    if (!package->SetXcodePath(settings.value(pathKey), error)) {
        Core::LogWarning(
            QStringLiteral("XcodePath %1 is not a valid path (reason: %2). XcodeSource will be set to None")
                .arg(settings.value(pathKey), error));
        source = DataModel::XCodeSource::None;
    }
    package->SetXcodeSource(source);
}

} // namespace BramoInstaller::InstallClient
