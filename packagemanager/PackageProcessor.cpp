/*
 * Prepares and carries out one package operation, from the signed program manifest to the saved
 * session and shared manifests. The run calls LoadPackageManagerManifest, InitInstance,
 * LoadSharedManifest, InitFromCommandLine, Execute and Finish in that order, and later steps use
 * the manifest, instance, paths and database connection set by earlier ones. What is learnt about
 * the package gathers in the data manager, which the chosen action then receives together with the
 * database. Failures leave as exceptions, and the destructor then does the saving that Finish did
 * not reach.
 */
#include "packagemanager/PackageProcessor.h"

#include "core/cachedb/CacheDatabase.h"
#include "core/cachedb/InstallDir.h"
#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/exception/FileNotFoundException.h"
#include "core/exception/InvalidOperationException.h"
#include "core/exception/JsonParseException.h"
#include "core/exception/SignatureException.h"
#include "core/instances/PackageManagerInstance.h"
#include "core/json/JsonDocument.h"
#include "core/log/Log.h"
#include "core/log/LogNamingPolicyUnified.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/manifest/reader/PackageManagerManifestReader.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/SearcherFactory.h"
#include "core/metavariables/StandardLocationSearcher.h"
#include "core/metavariables/VisualStudioSearcher.h"
#include "core/packagemanager/commandline/PackageManagerCommandLineParser.h"
#include "core/packagemanager/condition/PackageInstallStatus.h"
#include "core/packagemanager/manifest/SharedManifestReader.h"
#include "core/packagemanager/manifest/SharedManifestWriter.h"
#include "core/packagemanager/session/Session.h"
#include "core/platform/Role.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/PackageManagerEntry.h"
#include "packagemanager/actions/CompleteSessionAction.h"
#include "packagemanager/actions/InstallAction.h"
#include "packagemanager/actions/RegisterAction.h"
#include "packagemanager/actions/RemoveAction.h"
#include "packagemanager/actions/RepairAction.h"
#include "packagemanager/actions/UnregisterAction.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::PackageManager {

namespace {

// The installation-client version the banner names as the SDK version.
const char* const SdkVersion = "4.4.9.2651";

// The shared manifest a machine starts with.
const char* const EmptySharedManifest =
    R"({"id": "bramo.installer.shared", "version": "1.0", "type": "sharedmanifest"})";

// Picks the per-machine or per-user value of a manifest setting. The role is asked once for each
// type T the template is used with and then kept, so a change of role during the process would go
// unnoticed.
template <typename T> T ForRole(const DataModel::RoleDependentData<T>& data)
{
    static const bool administrator = Platform::Role::IsAdministrator();
    return administrator ? data.GetPerMachine() : data.GetPerUser();
}

// Parses either the file at path or the given text, as isFile says. With isFile false the path
// only names the document in the error message, and with isFile true the text is ignored. JSON
// whose top level is not an object is refused just like JSON that does not parse.
std::unique_ptr<DataModel::SharedManifest> ReadSharedManifest(const QString& text, const QString& path,
                                                              bool isFile)
{
    Core::Json::JsonDocument document;
    const Core::ReturnCode parsed = isFile ? document.ParseJsonFile(path) : document.ParseJsonString(text);
    if (parsed != Core::ReturnCode::Success || !document.IsObject()) {
        // Unsigned and rewritten by every run: a damaged file is refused like any other document.
        throw Core::Json::JsonParseException(Core::Json::CorruptedDocumentMessage(path));
    }
    return DataModel::DeserializeSharedManifest(document.GetJsonObject());
}

} // namespace

// The data manager exists from the start, so the later steps can use it without a null check. The
// manifests, instance, session and database come later, and the code that may run without some of
// them tests for that.
PackageProcessor::PackageProcessor()
    : manifestFileName(QStringLiteral("packagemanager") + QStringLiteral(".json")),
      data(std::make_shared<DataManager>())
{
}

// Does the saving for a run that never reached Finish. A shared manifest that cannot be written is
// only logged here, whereas Finish turns the same failure into an exception.
PackageProcessor::~PackageProcessor()
{
    // A run that ends through an exception still keeps what it learnt; its exit code already says it failed.
    database.reset();
    if (!finished) {
        SaveSession();
        SaveSharedManifest();
    }
}

// Ends a run that went well. The flag is set before anything is written, so if the shared manifest
// cannot be saved and this throws, the destructor does not try to write the files a second time.
// The database is released first, as in the destructor.
void PackageProcessor::Finish()
{
    finished = true;
    database.reset();
    SaveSession();
    if (!SaveSharedManifest()) {
        throw Core::CoreException(
            QStringLiteral("The shared manifest '%1' could not be written.").arg(sharedManifestPath));
    }
}

void PackageProcessor::SaveSession()
{
    // The session is null unless the session option was passed, and then there is nothing to save.
    // A failed write is logged without changing the exit code, unlike a failed write of the shared
    // manifest in Finish.
    if (session && session->Save() != Core::ReturnCode::Success) {
        Core::LogError(
            QStringLiteral("Failed to write the session manifest '%1'").arg(session->GetFilePath()));
    }
}

bool PackageProcessor::SaveSharedManifest()
{
    // Nothing loaded means nothing to write, which counts as success. This is the case when the
    // run stopped before LoadSharedManifest, or when that method returned early.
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

// The answer comes from the data manager, which Finish leaves alone, so it can still be asked
// after Finish has released the database.
bool PackageProcessor::IsRebootRequired() const
{
    return data->IsRebootRequired();
}

QString PackageProcessor::GetPackageManagerManifestPath() const
{
    // The manifest is looked up beside the executable, so the directory the process was started
    // from has no influence on which file is loaded.
    return QDir::toNativeSeparators(
        QDir::cleanPath(Core::Utils::GetApplicationDirPath() + QLatin1Char('/') + manifestFileName));
}

// Has to be the first step: InitInstance takes the database and cache locations from this
// manifest, LoadSharedManifest gives up without it and InitFromCommandLine throws without it.
void PackageProcessor::LoadPackageManagerManifest()
{
    Core::LogInfo(QStringLiteral("Loading package manager manifest to data manager."));
    const QString path = GetPackageManagerManifestPath();
    Core::LogInfo(QStringLiteral("Loading package manager manifest %1").arg(path));
    // The signature is checked over the very bytes that are parsed, so the file cannot be swapped between.
    try {
        packageManagerManifest = DataModel::LoadSignedManifest<DataModel::PackageManagerManifest>(path);
    } catch (const Core::SignatureException& e) {
        // The detailed reason goes to the log, while the exception carries only the short text.
        // Being a plain CoreException, it ends in the general error code.
        Core::LogError(e.GetMessage());
        throw Core::CoreException(QStringLiteral("Signature verification failed."));
    }
    packageManagerManifestPath = path;
    data->SetPackageManagerManifest(packageManagerManifest);
    // The banner is two rows of 60 stars around the version lines, with an empty line before and
    // after. A manifest without a version shows as <Not defined>.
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
    // The searchers are added before LoadSharedManifest and InitFromCommandLine resolve names in
    // the database path, so they are in place for those lookups. Each one receives a raw pointer
    // to the variable set it joins and therefore holds no owning reference back to it.
    const auto globals = data->GetGlobalVariables();
    globals->AddSearcher(std::make_shared<MetaVariables::StandardLocationSearcher>(globals.get()));
    globals->AddSearcher(std::make_shared<MetaVariables::VisualStudioSearcher>(globals.get()));
    Core::LogInfo(QStringLiteral("Loading package manager manifest to data manager - completed!"));
}

// Creates the instance and gives it the database and cache locations for the current role. The
// database location may still contain variable names at this point; they are resolved by the steps
// that use the path. Without a manifest the instance is created all the same, with no locations
// set here.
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
    data->SetInstance(instance);
    Core::LogInfo(QStringLiteral("Initializing package manager instance - completed"));
}

void PackageProcessor::LoadSharedManifest()
{
    Core::LogInfo(QStringLiteral("Loading shared manifest to data manager."));
    // Without the manifest or the instance the method returns instead of throwing. sharedManifest
    // then stays null and SaveSharedManifest has nothing to do.
    if (!packageManagerManifest || !instance) {
        Core::LogInfo(
            QStringLiteral("Failed to load shared manifest because packagemanager.json manifest has not "
                           "been loaded or package manager instance has not been created yet."));
        return;
    }
    const QString databasePath =
        data->GetGlobalVariables()->ResolveAllNamesUnchecked(instance->GetCacheDatabasePath());
    // The shared manifest lives in the folder of the cache database: with a database at
    // /data/pm/cache.db it is /data/pm/shared.json. If the database path is empty, the bare file
    // name is used, which is relative to the working directory.
    const QString folder = databasePath.isEmpty() ? QString() : QFileInfo(databasePath).absolutePath();
    const QString name = data->GetGlobalVariables()->ResolveAllNamesUnchecked(QStringLiteral("shared") +
                                                                              QStringLiteral(".json"));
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
    // SaveSharedManifest later writes sharedManifest back to sharedManifestPath, so the object and
    // the path set above belong together and should change together.
    data->SetSharedManifest(sharedManifest);
    Core::LogInfo(QStringLiteral("Shared manifest is loaded."));
}

// Collects everything Execute needs to know. It opens the database, settles the log location, then
// finds the package manifest, the recorded rows and the install directory. An install takes its
// data from the command line and the manifest and cannot do without the latter. The other package
// actions can start from the recorded rows and look for the manifest in the caches. InitInstance
// must have run before, as the instance is used without a check.
void PackageProcessor::InitFromCommandLine(const Core::CommandLine::PackageManagerCommandLineParser& parser,
                                           bool relocateLog)
{
    Core::LogInfo(QStringLiteral("Init package manager data from command line options."));
    data->SetRequestedAction(parser.GetAction());
    const auto& parameters = parser.GetAdditionalParameters();
    // The extra parameters become global variables before the database path is resolved below, so
    // a name in that path can take its value from the command line.
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        data->GetGlobalVariables()->SetValue(it.key(), it.value());
    }
    Core::LogInfo(
        QStringLiteral("Open package manager database connection and load package install status."));
    if (!packageManagerManifest) {
        throw Core::InvalidOperationException(
            QStringLiteral("Mervik cannot be initialized, because PM manifest is not loaded."));
    }
    const QString databasePath =
        data->GetGlobalVariables()->ResolveAllNamesUnchecked(instance->GetCacheDatabasePath());
    // The old connection is released first; make_unique alone would build the new one while the
    // old one was still alive.
    database.reset();
    database = std::make_unique<PackageManagerCommon::DB::CacheDatabase>(
        databasePath, PackageManagerCommon::DB::CacheDatabase::Mode::ReadWrite);
    database->Open();
    database->SetInsertConflictPolicy(2);

    auto& policy = LogPolicy();
    // relocateLog is false when the entry has already moved the log to the directory given by
    // log-dir, and the prefix from the manifest must not override that choice. If the move fails
    // the prefix is cleared again, so that later UpdateLocation calls with the same policy do not
    // use it.
    if (relocateLog) {
        policy.SetLogFolderPrefix(packageManagerManifest->GetLogFolderPrefix());
        if (!Core::Log::UpdateLocation(policy)) {
            policy.SetLogFolderPrefix(QString());
        }
    }
    // Published only after the move above, so the variable holds the folder the policy ended up
    // with.
    data->GetGlobalVariables()->SetValue(QStringLiteral("log-dir"), policy.GetLogFolder());
    if (parser.IsSet(QStringLiteral("ignore-errors"))) {
        Core::LogInfo(QStringLiteral("Ignore installation errors option is set."));
        data->SetIgnoreErrors(true);
    }
    if (parser.IsSet(QStringLiteral("session"))) {
        Core::LogInfo(QStringLiteral("Session identifier is passed."));
        const QString sessionId = parser.GetValue(QStringLiteral("session"));
        data->GetGlobalVariables()->SetValue(QStringLiteral("session"), sessionId);
        // The session is given the folder of the current log file, which is why it is created
        // after the log location has been settled.
        session = std::make_shared<PackageManagerCommon::Session>(
            sessionId, QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath());
        data->SetSession(session);
    }
    // Completing a session concerns no single package, so the method returns here with no
    // manifest, rows or install directory loaded.
    if (data->GetRequestedAction() == RequestedAction::CompleteSession) {
        Core::LogInfo(QStringLiteral(
            "Init package manager data from command line options for CompleteSession action - completed!"));
        // Read back from the global variables and not from the parser, so a session value that
        // came in among the extra parameters is found too. An empty value leaves the log name as
        // it is.
        const QString sessionId =
            data->GetGlobalVariables()->GetValue(QStringLiteral("session"), true).toString();
        if (!sessionId.isEmpty()) {
            policy.AppendName(sessionId);
            Core::Log::UpdateLocation(policy);
        }
        return;
    }
    const bool install = data->GetRequestedAction() == RequestedAction::Install;
    // A conflict over the install directory is found before the package manifest is read, so such
    // an install stops early.
    if (install) {
        CheckInstallDirInDatabase(parser.GetValue(QStringLiteral("install-dir")),
                                  parser.GetValue(QStringLiteral("install-dir-id")));
    }
    InitProductData(parser);
    Core::LogInfo(QStringLiteral("Load unified package manifest."));
    try {
        const QString path = parser.GetValue(QStringLiteral("component-manifest"));
        Core::LogInfo(QStringLiteral("Try to load manifest '%1'.").arg(path));
        LoadUnifiedPackageManifest(path);
        InitializeSearchers();
    } catch (const Core::CoreException&) {
        // An install has no other source for the manifest, so the error goes on to the caller. The
        // other actions continue, because the recorded rows may lead to a cached copy.
        if (install) {
            throw;
        }
        Core::LogError(QStringLiteral("Failed to load manifest file."));
    }

    InstallStatus status;
    const auto manifest = data->GetUnifiedPackageManifest();
    if (manifest) {
        Core::LogInfo(QStringLiteral("Manifest is loaded. Query package status."));
        status.rows = database->GetComponentsStateById(manifest->GetId(), manifest->GetVersion().ToString(),
                                                       manifest->GetLanguage());
    } else if (install) {
        throw Core::CoreException(QStringLiteral("Failed to load unified package manifest."));
    } else if (!parser.IsSet(QStringLiteral("component-id")) ||
               !parser.IsSet(QStringLiteral("component-ver"))) {
        throw Core::InvalidOperationException(
            QStringLiteral("Component id and version are not specified in command line. Cannot obtain "
                           "package data from Cache DB."));
    } else {
        Core::LogInfo(
            QStringLiteral("Manifest is not loaded. Query package status using component id and version "
                           "from command line options."));
        // The id and version have to be given to identify the package, whereas component-lang is
        // passed on without a check that it was set.
        status.rows = database->GetComponentsStateById(parser.GetValue(QStringLiteral("component-id")),
                                                       parser.GetValue(QStringLiteral("component-ver")),
                                                       parser.GetValue(QStringLiteral("component-lang")));
    }
    // A provisional answer from the database alone; InitInstalledFromSystem may replace it further
    // down.
    status.installed = !status.rows.isEmpty();
    data->SetInstallStatus(status);

    // An install works with the directory and package named on the command line. The other actions
    // take both from the recorded row, so they work on the place where the package was put and not
    // on whatever the options say.
    if (install) {
        Core::LogInfo(QStringLiteral("Intialize install dir, package and component data."));
        data->SetInstallDir(parser.GetValue(QStringLiteral("install-dir-id")),
                            parser.GetValue(QStringLiteral("install-dir")));
        InitPackageData(parser);
        InitComponentData();
    } else {
        InitFromRecordedRows();
    }
    // Has to follow InitFromRecordedRows, since the search builds its paths from the component and
    // package set there. It either loads a manifest or throws, so the lines below can use the
    // manifest without a null check.
    if (!data->GetUnifiedPackageManifest()) {
        LoadUnifiedPackageManifestFromCaches();
    }
    // From here on the log name includes the object id of the package, known only once a manifest
    // has been loaded.
    policy.AppendName(data->GetUnifiedPackageManifest()->GetObjectId());
    Core::Log::UpdateLocation(policy);
    Core::LogInfo(QStringLiteral("Install directory is initialized to: '%1'.").arg(data->GetInstallDir()));
    // Comes last among the lookups because it needs the manifest, the package variables and the
    // rows together.
    InitInstalledFromSystem();
    if (parser.IsSet(QStringLiteral("force"))) {
        Core::LogInfo(QStringLiteral("Force CLI argument is passed."));
        data->SetForced(true);
    }
    Core::LogInfo(QStringLiteral("Init package manager data from command line options - completed!"));
}

// Tries the download cache first and the installer cache second, and keeps the first manifest that
// loads. A candidate that fails is logged and the next one is tried. If both fail, or the package
// has no cache path at all, the method throws.
void PackageProcessor::LoadUnifiedPackageManifestFromCaches()
{
    Core::LogInfo(
        QStringLiteral("Package manifest is not loaded. Search for package manifest in cache directories."));
    const auto& component = data->GetComponent();
    const QString objectId = DataModel::Manifest::GenerateObjectId(component.GetId(), component.GetVersion(),
                                                                   component.GetLanguage());
    // The caches keep each package as the installer placed it: its folder named by the object id, holding
    // the package's manifest under the name the installer gives it.
    QStringList candidates;
    for (const QString& cache :
         {data->GetPackage().GetDownloadCachePath(), data->GetPackage().GetInstallerCachePath()}) {
        // An empty cache path is left out, because combining it with the object id would give a
        // path that belongs to no cache.
        if (!cache.isEmpty()) {
            candidates.append(Core::Utils::CombinePaths(cache, objectId, Core::Constants::ManifestName));
        }
    }
    for (const QString& candidate : candidates) {
        Core::LogInfo(QStringLiteral("Try to load manifest '%1'.").arg(candidate));
        try {
            LoadUnifiedPackageManifest(candidate);
            // A manifest found here serves the detect condition as well as one named on the command line.
            InitializeSearchers();
            return;
        } catch (const Core::CoreException& e) {
            Core::LogError(QStringLiteral("Failed to load manifest. %1").arg(e.GetMessage()));
        }
    }
    throw Core::CoreException(QStringLiteral("Cannot load package manifest file."));
}

// Adds the lookups declared by the package manifest to the package variables. A manifest must be
// loaded already, as it is used without a check. The database pointer handed over is borrowed and
// stays valid only until the connection is reset, so lookups that need it belong before Finish.
void PackageProcessor::InitializeSearchers()
{
    const auto manifest = data->GetUnifiedPackageManifest();
    const auto variables = data->GetPackageVariables();
    for (const DataModel::Searcher& searcher : manifest->GetSearchers()) {
        variables->AddSearcher(MetaVariables::CreateSearcher(variables.get(), searcher,
                                                             manifest->GetPayloads(), database.get()));
    }
}

// Lets the check of the system confirm or overrule what the database says. Rows and flag go in,
// and only the flag is taken back: if rows were found but the system check answers false, the
// package counts as not installed while its rows stay available. This must happen before Execute
// computes the real action.
void PackageProcessor::InitInstalledFromSystem()
{
    InstallStatus status = data->GetInstallStatus();
    PackageManagerCommon::PackageInstallStatus systemStatus;
    systemStatus.records = status.rows;
    systemStatus.installed = status.installed;
    PackageManagerCommon::GetPackageInstallStatusFromSystem(*data->GetUnifiedPackageManifest(),
                                                            *data->GetPackageVariables(), systemStatus);
    status.installed = systemStatus.installed;
    data->SetInstallStatus(status);
}

// Takes the product from the options, whether they were given or not. It runs before the manifest
// is loaded, so InitComponentData can still replace the product when the package turns out to be a
// product itself.
void PackageProcessor::InitProductData(const Core::CommandLine::PackageManagerCommandLineParser& parser)
{
    Core::LogInfo(QStringLiteral("Initialize product data."));
    data->SetProduct(
        PackageManagerCommon::DB::Product({{"id", parser.GetValue(QStringLiteral("product-id"))},
                                           {"version", parser.GetValue(QStringLiteral("product-ver"))},
                                           {"language", parser.GetValue(QStringLiteral("product-lang"))}},
                                          QString()));
}

// Used for installs only; the other actions copy the package from a recorded row. The two cache
// paths set here are the same record fields that LoadUnifiedPackageManifestFromCaches reads to
// find a manifest.
void PackageProcessor::InitPackageData(const Core::CommandLine::PackageManagerCommandLineParser& parser)
{
    Core::LogInfo(QStringLiteral("Initialize package data."));
    data->SetPackage(PackageManagerCommon::DB::PackageRecord(
        {{"id", parser.GetValue(QStringLiteral("package-id"))},
         {"version", parser.GetValue(QStringLiteral("package-ver"))},
         {"installer_id", parser.GetValue(QStringLiteral("installer-id"))},
         {"download_cache_path", parser.GetValue(QStringLiteral("download-cache"))},
         {"installer_cache_path", parser.GetValue(QStringLiteral("installer-cache"))}},
        QString()));
}

// The component's identity comes from the manifest and not from the component options, so the two
// cannot disagree during an install.
void PackageProcessor::InitComponentData()
{
    Core::LogInfo(QStringLiteral("Initialize component data."));
    const auto manifest = data->GetUnifiedPackageManifest();
    if (!manifest) {
        return;
    }
    Core::LogInfo(QStringLiteral("Unified package is loaded. Init component info from it."));
    const QString id = manifest->GetId();
    const QString version = manifest->GetVersion().ToString();
    const QString language = manifest->GetLanguage();
    data->SetComponent(
        PackageManagerCommon::DB::Component({{"id", id},
                                             {"version", version},
                                             {"language", language},
                                             {"type", DataModel::ManifestTypeToString(manifest->GetType())}},
                                            QString()));
    data->SetPackageType(manifest->GetType());
    // A product package is its own product, so its identity replaces the one InitProductData took
    // from the command line. Calling the two in the opposite order would lose it.
    if (manifest->GetType() == DataModel::ManifestType::Product) {
        data->SetProduct(PackageManagerCommon::DB::Product(
            {{"id", id}, {"version", version}, {"language", language}}, QString()));
    }
}

// Goes through the rows in order and takes the install directory, package and component from the
// first that fits: a product row, or one the data manager says is owned by the product of this
// run. If no row fits, nothing is set here.
void PackageProcessor::InitFromRecordedRows()
{
    for (const PackageManagerCommon::DB::RecordSet& row : data->GetInstallStatus().rows) {
        // In each row, element 0 is the component, 2 the install directory and 3 the package.
        const auto& component = std::get<0>(row);
        const auto& installDir = std::get<2>(row);
        bool productRow = false;
        // An empty type skips the conversion, and a type text that cannot be converted is
        // swallowed. Either way productRow stays false and the ownership test below decides, so
        // one odd row does not end the run.
        try {
            productRow =
                !component.GetType().isEmpty() &&
                DataModel::StringToManifestType(component.GetType()) == DataModel::ManifestType::Product;
        } catch (const Core::CoreException&) {
        }
        if (productRow) {
            // A product package owns itself: its component row is the product, with the type product.
            Core::LogInfo(QStringLiteral("Intialize install dir, package and product data."));
        } else if (data->IsOwnedByRunProduct(row)) {
            Core::LogInfo(QStringLiteral("Intialize install dir, package and component data."));
        } else {
            // The same component may be recorded for another product too; taking that row would
            // point this run at the other product's directory.
            continue;
        }
        data->SetInstallDir(installDir.GetId(), installDir.GetPath());
        data->SetPackage(std::get<3>(row));
        data->SetComponent(component);
        return;
    }
}

// Checks that the file exists, verifies its signature, parses it, and only then stores the
// results. A candidate that fails in any of these steps leaves the data manager unchanged, which
// lets the cache search simply go on to the next path.
void PackageProcessor::LoadUnifiedPackageManifest(const QString& path)
{
    Core::LogInfo(QStringLiteral("Loading unified package manifest %1").arg(path));
    std::shared_ptr<DataModel::UnifiedPackageManifest> manifest;
    QByteArray bytes;
    QByteArray signature;
    // A mistyped path is not a damaged signature: the run says which file it did not find.
    if (!QFileInfo::exists(path)) {
        throw Core::IO::FileNotFoundException(
            QStringLiteral("The component manifest '%1' does not exist.").arg(path));
    }
    try {
        DataModel::Detail::VerifyManifestSignature(path, bytes, &signature);
    } catch (const Core::SignatureException& e) {
        Core::LogError(e.GetMessage());
        throw Core::CoreException(QStringLiteral("Signature verification failed."));
    }
    // The package cache keeps these very bytes, not what the package folder holds later in the run: the
    // in-place parse works on a copy of its own.
    manifest =
        DataModel::Detail::LoadManifestBytes<DataModel::UnifiedPackageManifest>(path, QByteArray(bytes));
    // The bytes, signature, parsed manifest, path and type all describe the same file and are
    // replaced together, so that no reader finds parts of two packages.
    data->SetUnifiedPackageManifestBytes(bytes, signature);
    data->SetUnifiedPackageManifest(manifest);
    data->SetUnifiedPackageManifestPath(QFileInfo(path).absoluteFilePath());
    data->SetPackageType(manifest->GetType());
    Core::LogInfo(QStringLiteral("Unified package manifest is loaded. Initializing package variables."));
    Core::LogInfo(QStringLiteral("Init unified package variables."));
    data->GetPackageVariables()->SetParent(data->GetGlobalVariables());
    // Payload is the folder that holds the manifest: for /pkgs/a/manifest.json it is /pkgs/a. When
    // the manifest came from a cache, it is therefore the folder inside that cache.
    data->GetPackageVariables()->SetValue(QStringLiteral("Payload"),
                                          QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
    Core::LogInfo(QStringLiteral("Init unified package variables - completed."));
}

// Keeps one install directory id tied to one path. An id not yet recorded passes, an id recorded
// with the same path passes, and an id recorded with a different path stops the run with an
// exception. An empty directory leaves nothing to compare and passes as well.
void PackageProcessor::CheckInstallDirInDatabase(const QString& installDir, const QString& installDirId)
{
    if (installDir.isEmpty()) {
        return;
    }
    Core::LogInfo(
        QStringLiteral("<PackageProcessor> Checking of InstallDir '%1' with InstallDirId '%2' in database")
            .arg(installDir, installDirId));
    const QString recorded = database->GetInstallDirById(installDirId).GetPath();
    if (recorded.isEmpty()) {
        Core::LogInfo(
            QStringLiteral("<PackageProcessor> Database does't contain record with InstallDirId '%1'")
                .arg(installDirId));
        return;
    }
    // Both paths are normalized first, so /opt/sdk/ and /opt//sdk both become /opt/sdk and match.
    // The comparison is purely textual: symbolic links are not followed, and a difference in case
    // counts as a different path.
    if (QDir::cleanPath(QDir::fromNativeSeparators(recorded)) ==
        QDir::cleanPath(QDir::fromNativeSeparators(installDir))) {
        Core::LogInfo(
            QStringLiteral(
                "<PackageProcessor> Database contains record with InstallDirId '%1' and InstallDir '%2'.")
                .arg(installDirId, recorded));
        return;
    }
    throw Core::CoreException(
        QStringLiteral("<PackageProcessor> Database contains record with InstallDirId '%1' and "
                       "InstalDir '%2', but InstallDir in database is not same as InstallDir in "
                       "command line '%3'.")
            .arg(installDirId, recorded, installDir));
}

// Has the data manager work out the real action and runs the matching class. InitFromCommandLine
// must have filled in the status and opened the database. The action gets plain pointers, so it
// owns neither object, and it is destroyed when this method ends. An exception from it passes
// through to the entry.
void PackageProcessor::Execute()
{
    Core::LogInfo(QStringLiteral("Init Unified Package status from cache and system databases."));
    data->CalculateRealAction();
    std::unique_ptr<Core::Sequence::IAction> action;
    switch (data->GetRealAction()) {
    case RealAction::Install:
        action = std::make_unique<InstallAction>(data.get(), database.get());
        break;
    case RealAction::Repair:
        action = std::make_unique<RepairAction>(data.get(), database.get());
        break;
    case RealAction::Remove:
        action = std::make_unique<RemoveAction>(data.get(), database.get());
        break;
    case RealAction::RegisterOnly:
        action = std::make_unique<RegisterAction>(data.get(), database.get());
        break;
    case RealAction::UnRegisterOnly:
        action = std::make_unique<UnregisterAction>(data.get(), database.get());
        break;
    case RealAction::CompleteSession:
        action = std::make_unique<CompleteSessionAction>(data.get(), database.get());
        break;
    // Listed by name and not covered by a default label, so a compiler that checks enum switches
    // can point out a newly added action that has no case.
    case RealAction::None:
        break;
    }
    // Having nothing to run is a warning and not an error: the caller goes on to Finish, and the
    // run can still end with Success.
    if (!action) {
        Core::LogWarning(QStringLiteral("%1 real action has no implementation.")
                             .arg(RealActionName(data->GetRealAction())));
        return;
    }
    action->Execute();
}

} // namespace BramoInstaller::PackageManager
