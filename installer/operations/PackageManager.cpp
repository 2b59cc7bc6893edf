#include "installer/operations/PackageManager.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/instances/PackageManagerInstance.h"
#include "core/log/Log.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/Process.h"
#include "core/utils/ProtectedDirectory.h"
#include "installer/operations/DatabaseLocationProblem.h"
#include "installer/operations/SelectAdminOrUserValue.h"
#include "installer/packages/Product.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::InstallClient {

namespace {

QString ManifestFileIn(const QString& folder)
{
    return Core::Utils::CombinePaths(folder, QStringLiteral("packagemanager.json"));
}

// The value for the other role than the process's.
QString OtherRoleValue(const DataModel::RoleDependentData<QString>& pair)
{
    return Core::Utils::IsUserAdmin() ? pair.GetPerUser() : pair.GetPerMachine();
}

} // namespace

PackageManager::PackageManager(DataModel::UnifiedPackageManifest* entry,
                               MetaVariables::MetaVariablesManager* metaVariables, const QString& instanceId,
                               bool adminLocations)
    : metaVariables(metaVariables), instanceId(instanceId)
{
    const bool serviceMode =
        metaVariables != nullptr && metaVariables->GetValue(Core::Constants::ServiceMode, false).toBool();
    if (entry == nullptr) {
        FailWithUserInterfaceError(QStringLiteral("Mervik manifest section is empty or not parsed."),
                                   QStringLiteral("Mervik manifest section is empty or not parsed."));
    }
    LoadManifest(entry, serviceMode);
    LocateExecutable(serviceMode);
    PrepareDatabase(adminLocations, serviceMode);
}

PackageManager::~PackageManager()
{
    DropUnusedInstanceDatabase();
}

void PackageManager::DropUnusedInstanceDatabase()
{
    // Asking about an instance must not make it: a database this run made for a named instance that
    // still holds nothing goes again, with the folders made for it.
    if (instanceId.isEmpty() || createdDatabaseFile.isEmpty() || cacheDatabase == nullptr) {
        return;
    }
    try {
        for (const char* table : {"component", "component_owner", "package", "install_dir"}) {
            if (cacheDatabase->GetRecordsCount(QString::fromLatin1(table)) > 0) {
                return;
            }
        }
    } catch (const Core::CoreException& exception) {
        Core::LogWarning(
            QStringLiteral("The database '%1' is kept: %2").arg(createdDatabaseFile, exception.GetMessage()));
        return;
    }
    cacheDatabase.reset();
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        QFile::remove(createdDatabaseFile + QLatin1String(suffix));
    }
    Core::LogInfo(QStringLiteral("Removed the database '%1' of the instance '%2', which holds nothing")
                      .arg(createdDatabaseFile, instanceId));
    if (!createdDatabaseFolder.isEmpty()) {
        Core::Utils::RemoveEmptyDirectoriesUp(QFileInfo(createdDatabaseFile).absolutePath(),
                                              QFileInfo(createdDatabaseFolder).absolutePath());
    }
}

QString PackageManager::ResolveLocation(const QString& text) const
{
    return QDir::toNativeSeparators(MetaVariables::ResolveTemplate(text, metaVariables));
}

void PackageManager::FailWithUserInterfaceError(const QString& text, const QString& message)
{
    Core::Log::LogUserInterfaceError(text);
    throw Core::CoreException(message);
}

void PackageManager::LoadManifest(DataModel::UnifiedPackageManifest* entry, bool serviceMode)
{
    const DataModel::RoleDependentData<QString> folders = entry->GetInstallationDirectory().GetPath();
    try {
        location = ResolveLocation(SelectAdminOrUserValue(folders));
        manifest = DataModel::LoadSignedManifest<DataModel::PackageManagerManifest>(ManifestFileIn(location));
        return;
    } catch (const Core::CoreException& exception) {
        if (!serviceMode) {
            Core::Log::LogUserInterfaceError(exception.GetMessage());
            throw Core::CoreException(
                QStringList(Core::Log::GetUserInterfaceErrors()).join(QLatin1Char('\n')));
        }
    }
    // A service listing also finds the package manager of the other role's installation.
    try {
        location = ResolveLocation(OtherRoleValue(folders));
        manifest = DataModel::LoadSignedManifest<DataModel::PackageManagerManifest>(ManifestFileIn(location));
    } catch (const Core::CoreException& exception) {
        Core::Log::LogUserInterfaceError(exception.GetMessage());
        throw Core::CoreException(QStringList(Core::Log::GetUserInterfaceErrors()).join(QLatin1Char('\n')));
    }
}

void PackageManager::LocateExecutable(bool serviceMode)
{
    const QList<DataModel::Payload> payloads = manifest->GetPayloads();
    if (!payloads.isEmpty()) {
        const QString fileName = payloads.first().GetFileName();
        executablePath = Core::Utils::GetAbsoluteNativePath(
            location.isEmpty() ? fileName
                               : QDir::toNativeSeparators(Core::Utils::CombinePaths(location, fileName)));
        executableChecksums = payloads.first().GetCheckSums();
    }
    Core::Log::LogUserMessage(QStringLiteral("Mervik executable location is %1, version is %2")
                                  .arg(executablePath, manifest->GetVersion().ToString()));
    // The program is run later: only a checksum vouches for it, so an unlisted one fails too.
    if (!Core::Utils::VerifyRequiredFileChecksum(executablePath, executableChecksums) && !serviceMode) {
        FailWithUserInterfaceError(
            QStringLiteral("Mervik is missing or corrupted.\nFailed to validate integrity of package manager "
                           "executable file %1, checksum is incorrect or file is missing.")
                .arg(executablePath),
            QStringLiteral("Failed to validate package manager executable checksum."));
    }
}

QString PackageManager::FirstMissingFolder(const QString& folder)
{
    QString missing;
    for (QString current = folder; !current.isEmpty() && !QFileInfo::exists(current);) {
        missing = current;
        const QString parent = QFileInfo(current).absolutePath();
        current = parent == current ? QString() : parent;
    }
    return missing;
}

void PackageManager::PrepareDatabase(bool adminLocations, bool serviceMode)
{
    instance = std::make_unique<Core::Utils::PackageManagerInstance>(instanceId);
    const DataModel::RoleDependentData<QString> database = manifest->GetDatabaseLocation();
    const DataModel::RoleDependentData<QString> cache = manifest->GetUnifiedPackagesCacheLocation();
    instance->SetCacheDatabaseFile(
        QFileInfo(adminLocations ? database.GetPerMachine() : SelectAdminOrUserValue(database)));
    instance->SetInstanceCacheFolder(
        QDir(adminLocations ? cache.GetPerMachine() : SelectAdminOrUserValue(cache)));

    QString databaseFile;
    try {
        databaseFile = Core::Utils::GetAbsoluteNativePath(ResolveLocation(instance->GetCacheDatabasePath()));
    } catch (const Core::CoreException& exception) {
        Core::LogError(exception.GetMessage());
    }
    const QString databaseFolder =
        databaseFile.isEmpty() ? QString() : QFileInfo(databaseFile).absolutePath();
    const QString missingFolder = FirstMissingFolder(databaseFolder);
    const bool safe = !databaseFile.isEmpty() && !Core::Utils::IsPathMaliciousRecursive(databaseFile);
    // A database folder linked to another folder in the system root is one that Mervik uses as it
    // stands; the protection goes to the folder the link leads to, as a link has no access of its own.
    const QString reachedFolder = safe && QFileInfo(databaseFolder).isSymLink()
                                      ? QFileInfo(databaseFolder).canonicalFilePath()
                                      : databaseFolder;
    const bool usable = safe && (Core::Utils::CreateProtectedDirectory(reachedFolder, false) || serviceMode);
    if (!usable) {
        FailWithUserInterfaceError(
            QStringLiteral("Mervik database location can't be created.\nFailed to create "
                           "location to store package manager database file %1.")
                .arg(databaseFolder),
            QStringLiteral("Failed to create package manager database location for '%1': %2.")
                .arg(databaseFile.isEmpty() ? instance->GetCacheDatabasePath() : databaseFile,
                     DatabaseLocationProblem(databaseFile)));
    }
    if (!QFileInfo::exists(databaseFile)) {
        createdDatabaseFile = databaseFile;
        createdDatabaseFolder = missingFolder;
        PackageManagerCommon::DB::CacheDatabase created(
            databaseFile, PackageManagerCommon::DB::CacheDatabase::Mode::ReadWrite);
        created.Open();
        created.Close();
    }
    cacheDatabase = std::make_unique<PackageManagerCommon::DB::CacheDatabase>(
        databaseFile, PackageManagerCommon::DB::CacheDatabase::Mode::Read);
    Core::LogInfo(QStringLiteral("Initialize package manager instance complete"));
}

QString PackageManager::GetDatabaseLocation() const
{
    return instance->GetCacheDatabasePath();
}

QString PackageManager::GetUnifiedPackagesCacheLocation() const
{
    return instance->GetCacheFolder();
}

void PackageManager::CountProductComponents(Product* product)
{
    PackageManagerCommon::DB::ComponentState state;
    PackageManagerCommon::DB::GetComponentState(
        *cacheDatabase, product->GetId(), product->GetVersion().ToString(), product->GetLanguage(), state);
    product->SetInstalled(state.found);
    if (state.records.size() >= 2) {
        Core::LogError(QStringLiteral("Component of type Product is present in the database %1 times.")
                           .arg(state.records.size()));
    } else if (state.records.size() == 1) {
        product->SetInstallDir(std::get<2>(state.records.first()).GetStringValue(QStringLiteral("path")));
    }
}

} // namespace BramoInstaller::InstallClient
