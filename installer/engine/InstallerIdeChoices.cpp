// The user's IDE integration choices: the Visual Studio and Build Tools versions, the Eclipse and Xcode
// folders and sources of the active package, the list of them written when a run starts, the Visual
// Studio statistics, and the Eclipse folder that earlier installations suggest.

#include "installer/engine/Installer.h"

#include "core/constants/NameConstants.h"
#include "core/exception/InvalidOperationException.h"
#include "core/log/Log.h"
#include "core/manifest/PackageManifest.h"
#include "core/manifest/StateManifest.h"
#include "core/statistics/StatisticsFields.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/VisualStudioDetector.h"
#include "installer/graph/GraphIDEData.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"

#include <QDateTime>
#include <QMap>

namespace BramoInstaller::InstallClient {

namespace {

using Strings = Core::UserVisibleStringsBase;

// The translated text has to contain the place marker %1, or the version does not appear in the
// name.
QString TranslateWithVersion(const char* key, const QString& version)
{
    return Strings::Translate(key).arg(version);
}

/// The year of a Visual Studio version name ("VS2022" -> 2022).
Core::Version YearOf(const QString& versionName)
{
    return Core::Version(versionName.mid(Core::Constants::VisualStudioPrefix.size()));
}

/// The year of a detected instance from the major number its version text begins with; empty for a
/// major number that no supported year has.
QString YearOfInstance(const QString& installationVersion)
{
    static const QMap<QString, QString> years = {
        {QStringLiteral("15"), Core::Constants::VisualStudioYear2017},
        {QStringLiteral("16"), Core::Constants::VisualStudioYear2019},
        {QStringLiteral("17"), Core::Constants::VisualStudioYear2022},
        {QStringLiteral("18"), Core::Constants::VisualStudioYear2026},
    };
    // Takes the first two characters: "17.9.1" gives "17" and so the 2022 constant, while "9.0"
    // gives "9.", which is not in the table and yields an empty text. A two-digit major number is
    // therefore assumed.
    return years.value(installationVersion.left(2));
}

// The year text is turned into a Version once and compared as such with each entry. Callers pass a
// non-empty year; CollectVisualStudioStatistics skips instances without one first.
bool ContainsYear(const QList<Core::Version>& versions, const QString& year)
{
    const Core::Version wanted(year);
    for (const Core::Version& version : versions) {
        if (version == wanted) {
            return true;
        }
    }
    return false;
}

// Field names are put together here for registering and for appending, so both sides agree:
// "visualStudio", "2022" and "States" give "visualStudio2022States".
QString VisualStudioField(const QString& prefix, const QString& year, const QString& suffix)
{
    return prefix + year + suffix;
}

const QString buildToolsPrefix = QStringLiteral("buildTools");
const QString visualStudioPrefix = QStringLiteral("visualStudio");
const QString versionsSuffix = QStringLiteral("Versions");
const QString statesSuffix = QStringLiteral("States");

// Gives three fields for each known version name. VS2022 yields buildTools2022Versions,
// visualStudio2022Versions and visualStudio2022States; Build Tools have no field for states.
QStringList VisualStudioStatisticsFields()
{
    QStringList fields;
    for (const QString& name : Core::Constants::VisualStudioVersionNames) {
        const QString year = name.mid(Core::Constants::VisualStudioPrefix.size());
        fields << VisualStudioField(buildToolsPrefix, year, versionsSuffix)
               << VisualStudioField(visualStudioPrefix, year, versionsSuffix)
               << VisualStudioField(visualStudioPrefix, year, statesSuffix);
    }
    return fields;
}

// Joins the version and two flags into one text, such as "17.9.1-completeAndLaunchable" or
// "17.9.1-incompleteAndNotLaunchable".
QString StateText(const Core::Utils::VisualStudioInstance& instance)
{
    return instance.GetInstallationVersion() + QStringLiteral("-") +
           (instance.IsComplete() ? QStringLiteral("complete") : QStringLiteral("incomplete")) +
           QStringLiteral("And") +
           (instance.IsLaunchable() ? QStringLiteral("Launchable") : QStringLiteral("NotLaunchable"));
}

/// The Eclipse folder an installed product recorded, with when it was installed.
struct RecordedEclipse
{
    QDateTime installDate;
    QString path;
};

/// The recorded Eclipse folder of an installed product whose package and state are at hand; false when
/// it has none or chose no Eclipse.
bool ReadRecordedEclipse(Product* product, QString& productLineId, RecordedEclipse& recorded)
{
    Package* package = product->GetPackage();
    if (!product->IsInstalled() || package == nullptr || package->GetStateManifest() == nullptr) {
        return false;
    }
    // Starts as null, so that an exception while reading ends in the same "no choice" answer as an
    // absent manifest. One product with an unreadable manifest is logged and passed over instead
    // of ending the walk through the pool.
    DataModel::PackageManifest* manifest = nullptr;
    try {
        manifest = package->GetPackageManifest();
    } catch (const Core::CoreException& exception) {
        Core::LogWarning(QStringLiteral("<Installer>: The Eclipse choice of '%1' is not read: %2")
                             .arg(product->GetIndex().ObjectId(), exception.GetMessage()));
    }
    if (manifest == nullptr) {
        return false;
    }
    const DataModel::StateManifest* state = package->GetStateManifest();
    const QHash<QString, QString> settings = state->GetSettings();
    const QString path = settings.value(Core::Constants::EclipsePath);
    const DataModel::EclipseSource source =
        DataModel::StringToEclipseSource(settings.value(Core::Constants::EclipseSource));
    // Both settings are needed: a recorded path does not count when the source is None, and a
    // source does not count without a path.
    if (source == DataModel::EclipseSource::None || path.isEmpty()) {
        return false;
    }
    // The outputs are written only after every check has passed, so on false the caller's
    // variables are unchanged.
    productLineId = manifest->GetProductLineId();
    recorded = {state->GetInstallDate(), path};
    return true;
}

} // namespace

// Does not catch the InvalidOperationException raised when there is no graph, unlike the two
// Eclipse queries further down. The caller has to be ready for it.
QList<DataModel::IDEType> Installer::GetIDEsToIntegrate()
{
    return SearchIDEsToIntegrate(
        RequireIdeGraph(), {DataModel::IDEType::VisualStudio, DataModel::IDEType::VisualStudioBuildTools});
}

QString Installer::GetIDEName(DataModel::IDEType type)
{
    // There is no default branch: a value outside the listed types drops out of the switch, is
    // logged by number and gives an empty name.
    switch (type) {
    case DataModel::IDEType::Eclipse:
        return Strings::Translate(Strings::IDENameEclipse);
    case DataModel::IDEType::VisualStudio:
        return Strings::Translate(Strings::IDENameVisualStudio);
    case DataModel::IDEType::VisualStudioBuildTools:
        return Strings::Translate(Strings::IDENameVisualStudioBuildTools);
    case DataModel::IDEType::Xcode:
        return Strings::Translate(Strings::IDENameXcode);
    }
    Core::LogError(QStringLiteral("Name for IDE type %1 is not defined").arg(static_cast<int>(type)));
    return {};
}

QString Installer::GetVisualStudioName(const QString& version)
{
    return TranslateWithVersion(Strings::IDENameVisualStudioVersion, version);
}

QString Installer::GetVisualStudioBuildToolsName(const QString& version)
{
    return TranslateWithVersion(Strings::IDENameVisualStudioBuildToolsVersion, version);
}

// The result of RequireActivePackage is used without a null check, here and in the other choices
// that read or change the package. These methods are therefore meant for the time when an active
// product with a package exists.
QList<Core::Version> Installer::GetVisualStudioVersions()
{
    return RequireActivePackage()->GetVisualStudioVersions();
}

QList<Core::Version> Installer::GetIncompleteVisualStudioVersions()
{
    return RequireActivePackage()->GetIDEIntegrationData().GetIncompleteVisualStudioVersions();
}

QList<Core::Version> Installer::GetMissingVisualStudioVersions()
{
    return RequireActivePackage()->GetIDEIntegrationData().GetMissingVisualStudioVersions();
}

bool Installer::IsVisualStudioVersionSelected(const Core::Version& version)
{
    return RequireActivePackage()->IsVisualStudioVersionSelected(version);
}

// The signal goes out on every call, even if the version already had this selection. A slot that
// calls back into this setter would run in circles unless it compares first.
void Installer::SetVisualStudioVersionSelected(const Core::Version& version, bool selected)
{
    RequireActivePackage()->SetVisualStudioVersionSelected(version, selected);
    Q_EMIT selectedVisualStudioVersionsChanged();
}

QList<Core::Version> Installer::GetVisualStudioBuildToolsVersions()
{
    return RequireActivePackage()->GetVisualStudioBuildToolsVersions();
}

bool Installer::IsVisualStudioBuildToolsVersionSelected(const Core::Version& version)
{
    return RequireActivePackage()->IsVisualStudioBuildToolsVersionSelected(version);
}

// Signals on every call as well, but through its own signal: Build Tools selections are kept apart
// from those of Visual Studio, even for the same year.
void Installer::SetVisualStudioBuildToolsVersionSelected(const Core::Version& version, bool selected)
{
    RequireActivePackage()->SetVisualStudioBuildToolsVersionSelected(version, selected);
    Q_EMIT selectedVisualStudioBuildToolsVersionsChanged();
}

// False for a single combination: embeddedEclipse and embeddedTarget true, customTarget false. If
// customTarget is true as well, the user still has a folder to choose and the answer is true.
bool Installer::IsEclipseIntegrationAvailable()
{
    EclipseIntegrationCapabilities capabilities;
    try {
        capabilities = GetEclipseIntegrationCapabilities(RequireIdeGraph());
    } catch (const Core::InvalidOperationException&) {
        // Without a graph nothing rules Eclipse out yet.
        return true;
    }
    // Only a product that brings its own Eclipse and has plug-ins for that one alone leaves the user
    // nothing to choose.
    return !(capabilities.embeddedEclipse && capabilities.embeddedTarget && !capabilities.customTarget);
}

bool Installer::IsEmbeddedEclipseAvailable()
{
    try {
        return GetEclipseIntegrationCapabilities(RequireIdeGraph()).embeddedEclipse;
    } catch (const Core::InvalidOperationException&) {
        // Without a graph the answer is the cautious one for this question: no embedded Eclipse is
        // promised before one is known.
        return false;
    }
}

QList<Core::VersionRange> Installer::GetEclipseVersionRanges()
{
    return RequireActivePackage()->GetIDEIntegrationData().GetEclipseVersionRanges();
}

QString Installer::GetEclipsePath(bool asTyped)
{
    return RequireActivePackage()->GetEclipsePath(asTyped);
}

// Each outcome has its own signal. An unchanged path sends eclipsePathProcessed and returns true
// without being handed to the package again; a refused one sends eclipsePathRejected with the
// package's message and returns false; an accepted one sends eclipsePathChanged. A front end
// waiting for the answer thus hears something in all three cases.
bool Installer::SetEclipsePath(const QString& path)
{
    Package* package = RequireActivePackage();
    if (path == package->GetEclipsePath(false)) {
        Q_EMIT eclipsePathProcessed();
        return true;
    }
    QString message;
    if (!package->SetEclipsePath(path, message, true)) {
        Q_EMIT eclipsePathRejected(message);
        return false;
    }
    Q_EMIT eclipsePathChanged();
    return true;
}

DataModel::EclipseSource Installer::GetEclipseSource()
{
    return RequireActivePackage()->GetEclipseSource();
}

// Returns silently when the source stays the same, so eclipseSourceChanged stands for a real
// difference.
void Installer::SetEclipseSource(DataModel::EclipseSource source)
{
    Package* package = RequireActivePackage();
    if (source == package->GetEclipseSource()) {
        return;
    }
    package->SetEclipseSource(source);
    Q_EMIT eclipseSourceChanged();
}

bool Installer::HasEclipsePath()
{
    return RequireActivePackage()->HasEclipsePath();
}

bool Installer::HasEclipsePluginsOfKind0()
{
    return RequireActivePackage()->GetIDEIntegrationData().GetEclipsePluginTargets().contains(0);
}

bool Installer::HasEclipsePluginsOfKind1()
{
    return RequireActivePackage()->GetIDEIntegrationData().GetEclipsePluginTargets().contains(1);
}

QList<Core::VersionRange> Installer::GetXcodeVersionRanges()
{
    return RequireActivePackage()->GetIDEIntegrationData().GetXcodeVersionRanges();
}

QString Installer::GetXcodePath()
{
    return RequireActivePackage()->GetXcodePath();
}

// Works like SetEclipsePath with one difference: an unchanged path returns true without any
// signal, so a caller must rely on the return value there.
bool Installer::SetXcodePath(const QString& path)
{
    Package* package = RequireActivePackage();
    if (path == package->GetXcodePath()) {
        return true;
    }
    QString message;
    if (!package->SetXcodePath(path, message)) {
        Q_EMIT xcodePathRejected(message);
        return false;
    }
    Q_EMIT xcodePathChanged();
    return true;
}

DataModel::XCodeSource Installer::GetXcodeSource()
{
    return RequireActivePackage()->GetXcodeSource();
}

// An unchanged source is not passed on and sends no signal, as with Eclipse.
void Installer::SetXcodeSource(DataModel::XCodeSource source)
{
    Package* package = RequireActivePackage();
    if (source == package->GetXcodeSource()) {
        return;
    }
    package->SetXcodeSource(source);
    Q_EMIT xcodeSourceChanged();
}

// Reads the choices through the public getters, so it needs an active package. The opening and
// closing lines are written even if nothing was chosen, which lets a reader of the log tell an
// empty list from a missing one.
void Installer::LogIDEIntegration()
{
    Core::LogUserInfo(QStringLiteral("Product will be (un)integrated with the following IDEs:"));
    // The source decides whether Xcode is listed; a path that is still set does not matter when
    // the source is None. The Eclipse test below follows the same rule.
    if (GetXcodeSource() != DataModel::XCodeSource::None) {
        Core::LogUserInfo(QStringLiteral("Xcode* (path %1)").arg(GetXcodePath()));
    }
    if (GetEclipseSource() != DataModel::EclipseSource::None) {
        Core::LogUserInfo(QStringLiteral("Eclipse IDE* (path %1)").arg(GetEclipsePath(false)));
    }
    for (const QString& name : Core::Constants::VisualStudioVersionNames) {
        const Core::Version year = YearOf(name);
        if (IsVisualStudioVersionSelected(year)) {
            Core::LogUserInfo(GetVisualStudioName(year.ToString()));
        }
    }
    // A second walk over the same names keeps all Build Tools entries after the Visual Studio
    // ones, and a year selected in both appears twice under different names.
    for (const QString& name : Core::Constants::VisualStudioVersionNames) {
        const Core::Version year = YearOf(name);
        if (IsVisualStudioBuildToolsVersionSelected(year)) {
            Core::LogUserInfo(GetVisualStudioBuildToolsName(year.ToString()));
        }
    }
    Core::LogUserInfo(QStringLiteral("End of IDE list."));
}

// Without force, values gathered earlier are kept and nothing is detected again. With force, the
// fields are registered afresh and filled from a new detection.
void Installer::CollectVisualStudioStatistics(bool force)
{
    const QStringList fields = VisualStudioStatisticsFields();
    if (!force) {
        const QMap<QString, QString> current = Core::Stat::FieldsSnapshot();
        for (const QString& field : fields) {
            // One field with a value is enough to treat the statistics as already collected.
            if (!current.value(field).isEmpty()) {
                return;
            }
        }
    }
    // Registers every field with an empty value before either early return below, so the fields
    // are registered even when no version is supported or the detection fails. It also has to come
    // before the appending, which builds on these fields.
    for (const QString& field : fields) {
        Core::Stat::RegField({field, QString()});
    }

    QList<Core::Version> supported = GetVisualStudioVersions();
    // Incomplete and missing versions are added so that an instance the package cannot fully
    // integrate with still shows up in the statistics.
    supported << GetIncompleteVisualStudioVersions() << GetMissingVisualStudioVersions();
    const QList<Core::Version> buildTools = GetVisualStudioBuildToolsVersions();
    // Checked before the detector is created, so no detection runs when no instance could match
    // anything.
    if (supported.isEmpty() && buildTools.isEmpty()) {
        return;
    }
    Core::Utils::VisualStudioDetector detector;
    if (!detector.UpdateInstances()) {
        return;
    }
    for (const Core::Utils::VisualStudioInstance& instance : detector.GetInstances()) {
        const QString version = instance.GetInstallationVersion();
        const QString year = YearOfInstance(version);
        // A major number outside the table has no field to go to, so the instance is left out.
        if (year.isEmpty()) {
            continue;
        }
        // Build Tools are recognised by their product id and tested first. With 2022 in
        // buildTools, such an instance of version "17.9.1" adds "17.9.1" to buildTools2022Versions
        // and records no state.
        if (instance.GetProductId().contains(QStringLiteral("BuildTools")) &&
            ContainsYear(buildTools, year)) {
            Core::Stat::RegFieldAppend({VisualStudioField(buildToolsPrefix, year, versionsSuffix), version});
        } else if (ContainsYear(supported, year)) {
            Core::Stat::RegFieldAppend(
                {VisualStudioField(visualStudioPrefix, year, versionsSuffix), version});
            Core::Stat::RegFieldAppend(
                {VisualStudioField(visualStudioPrefix, year, statesSuffix), StateText(instance)});
        }
    }
}

// Does its work only in Install mode, with an active product that has a package and with a
// products pool. The mode and the active product must therefore be set before the call; otherwise
// it returns without a trace.
void Installer::FetchLatestEclipsePath()
{
    if (mode != Core::InstallMode::Install || !activeProduct || !activeProduct->GetPackage() ||
        !productsPool) {
        return;
    }
    DataModel::PackageManifest* activeManifest = activeProduct->GetPackage()->GetPackageManifest();
    // The product line id is the key for the lookup below, so a product without one gets no
    // suggestion at all, not even the fallback.
    if (activeManifest == nullptr || activeManifest->GetProductLineId().isEmpty()) {
        return;
    }
    // Ordered by product line id, so the fallback below does not depend on how a hash lays out its keys.
    QMap<QString, RecordedEclipse> latest;
    productsPool->ForEach([&latest](Product* product) {
        QString productLineId;
        RecordedEclipse recorded;
        if (!ReadRecordedEclipse(product, productLineId, recorded)) {
            return;
        }
        const auto kept = latest.constFind(productLineId);
        // Keeps the newest choice of each product line. The comparison is strict, so of two
        // products of one line with equal dates the one visited first stays.
        if (kept == latest.constEnd() || kept->installDate < recorded.installDate) {
            latest.insert(productLineId, recorded);
        }
    });
    // From here on the map has at least one entry, which the fallback relies on when it
    // dereferences constBegin.
    if (latest.isEmpty()) {
        return;
    }
    QString path;
    const auto own = latest.constFind(activeManifest->GetProductLineId());
    // The product's own line wins even if another line recorded a folder more recently.
    if (own != latest.constEnd()) {
        path = own->path;
    } else {
        // No product of the same line chose an Eclipse: take the most recently installed choice of any
        // line; on equal dates the smallest product line id wins.
        auto best = latest.constBegin();
        // With lines a, b and c installed on days 3, 5 and 5, best moves from a to b and stays
        // there, because c is not later than b.
        for (auto entry = latest.constBegin(); entry != latest.constEnd(); ++entry) {
            if (best->installDate < entry->installDate) {
                best = entry;
            }
        }
        path = best->path;
    }
    // The folder is stored in the environment as a default. SetEclipsePath is not called and no
    // signal is sent, so this step does not itself make the choice for the user.
    activeProduct->GetPackage()->GetEnvironment()->SetValue(Core::Constants::EclipseDefaultPath, path);
}

} // namespace BramoInstaller::InstallClient
