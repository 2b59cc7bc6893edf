#include "bootstrapper/DataManager.h"

#include "bootstrapper/InstallUnitData.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/BootstrapperManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/StandardLocationSearcher.h"
#include "core/utils/Process.h"

namespace BramoInstaller::Bootstrapper {

namespace {

const QString Tag = QStringLiteral("<Data Manager> ");

// The installation-client version that the banner names as the SDK version.
const QString SdkVersion = QStringLiteral("4.4.9.2651");

constexpr int UnitCount = 2;

QString OrNotDefined(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("<Not defined>") : text;
}

} // namespace

DataManager::DataManager() : metaVariables(std::make_unique<MetaVariables::MetaVariablesManager>()) {}

DataManager::~DataManager() = default;

int DataManager::Load(const QString& manifestPath, bool adminRightsNotNeeded)
{
    Core::LogInfo(Tag + QStringLiteral("Start loading data"));
    loadError.clear();
    Core::LogInfo(Tag + QStringLiteral("Load the bootstrapper manifest '%1'").arg(manifestPath));
    try {
        // The signature is checked over the very bytes that are parsed.
        manifest = DataModel::LoadSignedManifest<DataModel::BootstrapperManifest>(manifestPath);
    } catch (const Core::CoreException& exception) {
        Core::LogError(
            Tag +
            QStringLiteral("The bootstrapper manifest is not loaded. Error: %1").arg(exception.GetMessage()));
        loadError = exception.GetMessage();
        manifest.reset();
        return Failed;
    }
    LogVersionBanner();
    Core::LogInfo(Tag + QStringLiteral("The bootstrapper manifest '%1' is loaded").arg(manifestPath));

    const DataModel::StartupProduct startup = manifest->GetStartupProduct();
    startupProductId = startup.GetId();
    startupProductLanguage = startup.GetLanguage();
    startupProductVersion = startup.GetVersion();

    if (!adminRightsNotNeeded && manifest->GetAdminRightsRequired() && !Core::Utils::IsUserAdmin()) {
        requireAdminRights = true;
        return AdminRightsMissing;
    }
    metaVariables->AddSearcher(
        std::make_shared<MetaVariables::StandardLocationSearcher>(metaVariables.get()));

    const int count = static_cast<int>(manifest->GetPackages().size());
    if (count != UnitCount) {
        Core::LogError(Tag + QStringLiteral("The bootstrapper manifest contains %1 packages").arg(count));
        loadError = QStringLiteral("The bootstrapper manifest '%1' lists %2 packages instead of %3.")
                        .arg(manifestPath)
                        .arg(count)
                        .arg(UnitCount);
        return Failed;
    }
    const bool unitsValid = LoadUnits();
    if (installUnits.size() != UnitCount || !unitsValid) {
        loadError =
            QStringLiteral("The bootstrapper manifest '%1' describes a package that cannot be set up; "
                           "the log names it.")
                .arg(manifestPath);
    }
    if (installUnits.size() != UnitCount) {
        return Failed;
    }
    const QList<DataModel::Payload> payloads = manifest->GetPayloads();
    executableCheckSums = payloads.isEmpty() ? QList<DataModel::CheckSum>() : payloads.first().GetCheckSums();
    Core::LogInfo(Tag + QStringLiteral("End loading data"));
    return unitsValid ? Loaded : Failed;
}

bool DataManager::LoadUnits()
{
    installUnits.clear();
    totalDownloadSize = 0;
    bool valid = true;
    for (const std::shared_ptr<DataModel::Manifest>& package : manifest->GetPackages()) {
        if (!package) {
            return false;
        }
        std::shared_ptr<InstallUnitData> unit;
        switch (package->GetType()) {
        case DataModel::ManifestType::Installer:
            unit = std::make_shared<InstallUnitData>(package, manifest->GetMinimalInstallerVersion(),
                                                     metaVariables.get());
            installerDirectory = unit->GetInstallationDirectory();
            installerManifestPath = installerDirectory + QLatin1Char('/') + unit->GetUnitManifestFileName();
            break;
        case DataModel::ManifestType::PackageManager:
            unit = std::make_shared<InstallUnitData>(package, manifest->GetMinimalPackageManagerVersion(),
                                                     metaVariables.get());
            break;
        default:
            Core::LogError(Tag +
                           QStringLiteral("The package '%1' is neither an installer nor a package manager")
                               .arg(package->GetId()));
            return false;
        }
        installUnits.append(unit);
        if (unit->IsInvalid()) {
            valid = false;
        } else {
            totalDownloadSize += unit->GetDownloadSize();
        }
    }
    return valid;
}

void DataManager::LogVersionBanner()
{
    const QString stars(60, QLatin1Char('*'));
    const QString version = manifest ? manifest->GetVersion().ToString() : QString();
    Core::LogInfo(QString());
    Core::LogInfo(stars);
    Core::LogInfo(QStringLiteral("              Bootstrapper version: %1").arg(OrNotDefined(version)));
    Core::LogInfo(QStringLiteral("          Bootstrapper SDK version: %1").arg(OrNotDefined(SdkVersion)));
    Core::LogInfo(stars);
    Core::LogInfo(QString());
}

QHash<QString, qint64> DataManager::GetRequiredSpace()
{
    requiredSpace.clear();
    for (const std::shared_ptr<InstallUnitData>& unit : installUnits) {
        requiredSpace[unit->GetInstallationDirectory()] += unit->GetBackupSize() + unit->GetInstallSize();
        if (!unit->IsInPackage()) {
            requiredSpace[unit->GetPackageFolder()] += unit->GetDownloadSize();
        }
    }
    return requiredSpace;
}

} // namespace BramoInstaller::Bootstrapper
