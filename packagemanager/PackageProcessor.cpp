#include "packagemanager/PackageProcessor.h"

#include "core/exception/CoreException.h"
#include "core/exception/SignatureException.h"
#include "core/instances/PackageManagerInstance.h"
#include "core/json/JsonDocument.h"
#include "core/log/Log.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/PackageManagerManifestReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/commandline/PackageManagerCommandLineParser.h"
#include "core/packagemanager/manifest/SharedManifestReader.h"
#include "core/packagemanager/manifest/SharedManifestWriter.h"
#include "core/platform/Role.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManager {

namespace {

// The installation-client version the banner names as the SDK version.
const char* const SdkVersion = "4.4.9.2651";

// The shared manifest a machine starts with.
const char* const EmptySharedManifest =
    R"({"id": "bramo.installer.shared", "version": "1.0", "type": "sharedmanifest"})";

template <typename T> T ForRole(const DataModel::RoleDependentData<T>& data)
{
    static const bool administrator = Platform::Role::IsAdministrator();
    return administrator ? data.GetPerMachine() : data.GetPerUser();
}

std::unique_ptr<DataModel::SharedManifest> ReadSharedManifest(const QString& text, const QString& path,
                                                              bool isFile)
{
    Core::Json::JsonDocument document;
    const Core::ReturnCode parsed = isFile ? document.ParseJsonFile(path) : document.ParseJsonString(text);
    if (parsed != Core::ReturnCode::Success || !document.IsObject()) {
        throw Core::CoreException(QStringLiteral("Cannot read the shared manifest '%1'.").arg(path));
    }
    return DataModel::DeserializeSharedManifest(document.GetJsonObject());
}

} // namespace

PackageProcessor::PackageProcessor()
    : manifestFileName(QStringLiteral("packagemanager") + QStringLiteral(".json")),
      globalVariables(std::make_shared<MetaVariables::MetaVariablesManager>())
{
}

PackageProcessor::~PackageProcessor()
{
    // A run that ends through an exception still keeps what it learnt; its exit code already says it failed.
    if (!finished) {
        SaveSharedManifest();
    }
}

void PackageProcessor::Finish()
{
    finished = true;
    if (!SaveSharedManifest()) {
        throw Core::CoreException(
            QStringLiteral("The shared manifest '%1' could not be written.").arg(sharedManifestPath));
    }
}

bool PackageProcessor::SaveSharedManifest()
{
    if (!sharedManifest) {
        return true;
    }
    Core::LogInfo(QStringLiteral("Writing manifest content to file '%1'").arg(sharedManifestPath));
    Core::Json::JsonDocument document;
    DataModel::SerializeSharedManifest(*sharedManifest, document);
    if (document.WriteJsonFile(sharedManifestPath, true) != Core::ReturnCode::Success) {
        Core::LogError(QStringLiteral("Failed to write the shared manifest '%1': %2")
                           .arg(sharedManifestPath, document.GetErrorMessage()));
        return false;
    }
    return true;
}

QString PackageProcessor::GetPackageManagerManifestPath() const
{
    return QDir::toNativeSeparators(
        QDir::cleanPath(Core::Utils::GetApplicationDirPath() + QLatin1Char('/') + manifestFileName));
}

void PackageProcessor::LoadPackageManagerManifest()
{
    Core::LogInfo(QStringLiteral("Loading package manager manifest to data manager."));
    const QString path = GetPackageManagerManifestPath();
    Core::LogInfo(QStringLiteral("Loading package manager manifest %1").arg(path));
    // The signature is checked over the very bytes that are parsed, so the file cannot be swapped between.
    try {
        packageManagerManifest = DataModel::LoadSignedManifest<DataModel::PackageManagerManifest>(path);
    } catch (const Core::SignatureException& e) {
        Core::LogError(e.GetMessage());
        throw Core::CoreException(QStringLiteral("Signature verification failed."));
    }
    packageManagerManifestPath = path;
    const QString stars(60, QLatin1Char('*'));
    const QString version = packageManagerManifest->GetVersion().ToString();
    for (const QString& line :
         {QString(), stars,
          QStringLiteral("        Mervik version: %1")
              .arg(version.isEmpty() ? QStringLiteral("<Not defined>") : version),
          QStringLiteral("    Mervik SDK version: %1").arg(SdkVersion), stars, QString()}) {
        Core::LogUserInfo(line);
    }
    Core::LogInfo(QStringLiteral("Mervik manifest is loaded. Initializing global variables."));
    Core::LogInfo(QStringLiteral("Loading package manager manifest to data manager - completed!"));
}

void PackageProcessor::InitInstance(const QString& instanceId)
{
    Core::LogInfo(QStringLiteral("Initializing package manager instance"));
    Core::LogInfo(
        QStringLiteral("Init package manager instance with the following instanceId: '%1'").arg(instanceId));
    instance = std::make_shared<Core::Utils::PackageManagerInstance>(instanceId);
    if (packageManagerManifest) {
        instance->SetCacheDatabaseFile(QFileInfo(ForRole(packageManagerManifest->GetDatabaseLocation())));
        instance->SetInstanceCacheFolder(
            QDir(ForRole(packageManagerManifest->GetUnifiedPackagesCacheLocation())));
    }
    Core::LogInfo(QStringLiteral("Initializing package manager instance - completed"));
}

void PackageProcessor::LoadSharedManifest()
{
    Core::LogInfo(QStringLiteral("Loading shared manifest to data manager."));
    if (!packageManagerManifest || !instance) {
        Core::LogInfo(
            QStringLiteral("Failed to load shared manifest because packagemanager.json manifest has not "
                           "been loaded or package manager instance has not been created yet."));
        return;
    }
    const QString databasePath = globalVariables->ResolveAllNamesUnchecked(instance->GetCacheDatabasePath());
    const QString folder = databasePath.isEmpty() ? QString() : QFileInfo(databasePath).absolutePath();
    const QString name =
        globalVariables->ResolveAllNamesUnchecked(QStringLiteral("shared") + QStringLiteral(".json"));
    sharedManifestPath =
        folder.isEmpty() ? name : QDir::toNativeSeparators(QDir::cleanPath(folder + QLatin1Char('/') + name));
    Core::LogInfo(QStringLiteral("Loading shared manifest %1").arg(sharedManifestPath));
    try {
        sharedManifest = ReadSharedManifest(QString(), sharedManifestPath, true);
    } catch (const Core::CoreException&) {
        Core::LogInfo(QStringLiteral("Shared manifest not found. New shared manifest will be created."));
        sharedManifest =
            ReadSharedManifest(QString::fromUtf8(EmptySharedManifest), sharedManifestPath, false);
    }
    Core::LogInfo(QStringLiteral("Shared manifest is loaded."));
}

void PackageProcessor::InitFromCommandLine(const Core::CommandLine::PackageManagerCommandLineParser&, bool)
{
    Core::LogInfo(QStringLiteral("Init package manager data from command line options."));
    // Package operations are not part of this version: refuse rather than report an operation as done.
    throw Core::CoreException(QStringLiteral("Package operations are not available in this version."));
}

void PackageProcessor::Execute() {}

} // namespace BramoInstaller::PackageManager
