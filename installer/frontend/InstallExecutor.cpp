/*
 * Prepares an installer run before its user interface starts and closes it afterwards, as the
 * common part of the run modes. Initialize has to come first: it builds the engine from the
 * manifest beside the program, wires its signals, moves the log and passes on the network options.
 * With the engine in place, NeedsElevation tells whether the run belongs in an elevated child
 * started by RestartWithUAC. Otherwise the subclass's Execute does the work and leaves its code in
 * exitCode, which Finalize reads to decide on the self-removal.
 */
#include "installer/frontend/InstallExecutor.h"
#include "installer/engine/InstallationClientVersion.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/commandline/CredentialMasking.h"
#include "core/commandline/ProxyHandOverFile.h"
#include "core/download/DownloadTimings.h"
#include "core/exception/ChecksumException.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/log/LogNamingPolicyUnified.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/PathUtils.h"
#include "core/utils/Process.h"
#include "core/utils/RunningProcesses.h"
#include "installer/engine/IInstaller.h"
#include "installer/engine/Installer.h"
#include "installer/engine/Proxy.h"
#include "installer/engine/SelfRemove.h"
#include "installer/frontend/InstallerLogPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace BramoInstaller::InstallClient {

namespace Names = Core::CommandLine::OptionNames;

namespace {

// %1 takes the path RestartWithUAC was asked to start. One text covers a missing file and a wrong
// checksum because the check reports both as the same failure.
const QString IntegrityError =
    QStringLiteral("Installer is missing or corrupted.\nFailed to validate integrity of installer executable "
                   "file %1, checksum is incorrect or file is missing.");

// The names the engine's queued signals and the pages carry these types by.
void RegisterFrontEndMetaTypes()
{
    // The short name is needed because Qt can look up a queued argument by the text in the
    // signal's signature. InstallExecutorGUI::RegisterQmlTypes later adds the same type as
    // Core::InstallMode.
    qRegisterMetaType<Core::InstallMode>("InstallMode");
    qRegisterMetaType<DataModel::EclipseSource>("DataModel::EclipseSource");
    qRegisterMetaType<DataModel::XCodeSource>("DataModel::XCodeSource");
    qRegisterMetaType<Core::ReturnCode>("Core::ReturnCode");
    qRegisterMetaType<DataModel::PreRequisiteSequence>("PreRequisiteSequence");
    RegisterInstallerMetaTypes();
}

} // namespace

InstallExecutor::InstallExecutor(std::unique_ptr<Parser> parser, int argc, char** argv)
    : parser(std::move(parser)), argumentCount(argc), argumentVector(argv)
{
}

InstallExecutor::~InstallExecutor()
{
    // The application goes while the engine, the translation and argumentCount still exist; Qt
    // refers to that count for as long as the application lives.
    application.reset();
}

void InstallExecutor::LoadTranslation()
{
    // Qt installs translators on the application object, so without one there is nothing to load
    // the translation into.
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    // This must precede the load: QLocale() takes the default locale, so with the two lines
    // swapped the system's language would be asked for instead of en_US.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    translationFile.Load(QStringLiteral("inst"), QLocale());
}

void InstallExecutor::LogClientVersion()
{
    QString version = GetInstallationClientVersion().ToString();
    if (version.isEmpty()) {
        version = QStringLiteral("<Not defined>");
    }
    Core::LogUserInfo(QStringLiteral("Installation client version: %1").arg(version));
}

// make_unique never yields null, so the null check in Initialize matters for overrides.
std::unique_ptr<IInstaller> InstallExecutor::CreateEngine(const QString& manifestPath)
{
    return std::make_unique<Installer>(manifestPath);
}

void InstallExecutor::Initialize()
{
    LoadTranslation();
    RegisterFrontEndMetaTypes();
    LogClientVersion();
    Core::LogInfo(QStringLiteral("Creating installer object..."));
    // The old engine is destroyed before the new one is built. Assignment alone would let both
    // exist for a while, since its right-hand side is evaluated first.
    installer.reset();
    installer = CreateEngine(QDir::toNativeSeparators(
        QDir::cleanPath(Core::Utils::GetApplicationDirPath() + QStringLiteral("/installer.json"))));
    // Without an engine the log can still go to the user's folder, but there is nothing to connect
    // or configure. The run stays valid up to here, and NeedsElevation then answers false.
    if (installer == nullptr) {
        MoveLogFiles();
        return;
    }
    // The signals are connected before CreateInstance, so one emitted during that call is not
    // missed. The engine is both sender and receiver here, so these links vanish with it and a
    // second Initialize does not double them.
    connect(installer.get(), &IInstaller::installationCompleted, installer.get(),
            &IInstaller::CopyRemoveUserLogFiles);
    connect(installer.get(), &IInstaller::currentProductChanged, installer.get(),
            &IInstaller::OpenUserLogFile);
    // InstallExecutorGUI::WaitForStatistics returns at once while this flag is still false.
    connect(installer.get(), &IInstaller::StatisticsSendingStarted, this,
            [this] { statisticsStarted = true; });
    const QString instance = parser->IsSet(Names::Instance) ? parser->GetValue(Names::Instance) : QString();
    installer->CreateInstance(instance);
    Core::LogInfo(QStringLiteral("Installer object has been created with the '%1' location instance")
                      .arg(instance.isEmpty() ? QStringLiteral("default") : instance));
    // The log moves only now because its fallback folder prefix comes from the engine. The network
    // options follow, so the time-out line they log lands in the moved log.
    MoveLogFiles();
    ApplyNetworkOptions();
}

// exitCode starts at 1, so a run that never set it removes nothing. A cancelled wizard, code 2,
// stops at the same test. A wizard that ends with 0 after a removal passes even if the engine has
// since been reloaded in another mode, because removalSucceeded remembers it.
void InstallExecutor::Finalize()
{
    // Only a removal that succeeded can have taken away the last thing that needs the installer; any other
    // run, a failed one on a fresh machine included, leaves the installer and Mervik where they are.
    // The wizard may have removed a product from the dashboard and reloaded the engine since; the removal
    // data is taken from the cache database now, so it names nothing another product still needs.
    if (installer == nullptr || exitCode != 0 ||
        (installer->GetInstallMode() != Core::InstallMode::Remove && !removalSucceeded)) {
        return;
    }
    installer->GetSelfRemoveData().Execute();
}

void InstallExecutor::ApplyNetworkOptions()
{
    if (installer == nullptr) {
        return;
    }
    if (parser->IsSet(Names::Proxy)) {
        Core::CommandLine::CommandLineProxy proxy = Parser::ParseProxy(parser->GetValue(Names::Proxy));
        installer->GetProxy()->SetCustomProxy(proxy.host, proxy.port, proxy.user, proxy.password);
        // No copy of the credentials outlives the hand-over.
        proxy.user.fill(QLatin1Char(' '), 19);
        proxy.password.fill(QLatin1Char(' '), 19);
    }
    if (parser->IsSet(Names::DownloadUrlReplacement)) {
        for (const auto& [from, to] :
             Parser::ParseDownloadUrlReplacement(parser->GetValue(Names::DownloadUrlReplacement))) {
            installer->AddDownloadUrlReplacement(from, to);
        }
    }
    if (parser->IsSet(Names::IgnoreErrors)) {
        // The setting is only switched on here; without the option the engine keeps its own.
        installer->SetIgnoreErrors(true);
    }
    // Without the option every transfer keeps its own default wait.
    if (parser->IsSet(Names::DownloadTimeout)) {
        const int ms = Parser::ParseDownloadTimeout(parser->GetValue(Names::DownloadTimeout));
        Core::LogInfo(QStringLiteral("<Installer> Download time-out: %1 ms").arg(ms));
        // Both waits get the same value. The setters are static, so the value belongs to the
        // process and not to this engine.
        Core::DownloadManager::DownloadTimings::SetRangeTimeout(ms);
        Core::DownloadManager::DownloadTimings::SetRequestTimeout(ms);
    }
}

void InstallExecutor::MoveLogFiles()
{
    if (!parser->IsSet(Names::LogDir)) {
        MoveLogToManifestFolder();
        return;
    }
    Core::LogInfo(QStringLiteral("<Installer> Move log files to the path provided by user"));
    Core::LogNamingPolicyUnified& policy = InstallerLogNamingPolicy();
    // The folder goes into the naming policy before UpdateLocation, which works from that policy;
    // a failed move therefore leaves a change to undo.
    policy.SetLogDirectory(parser->GetValue(Names::LogDir));
    if (Core::Log::UpdateLocation(policy)) {
        return;
    }
    // The folder that could not be used has to be cleared, or the fallback's UpdateLocation would
    // still carry it.
    policy.SetLogDirectory(QString());
    MoveLogToManifestFolder();
}

void InstallExecutor::MoveLogToManifestFolder()
{
    // Having no engine or no prefix is an accepted case: the log stays where it is.
    if (installer == nullptr || installer->GetLogFolderPrefix().isEmpty()) {
        return;
    }
    Core::LogNamingPolicyUnified& policy = InstallerLogNamingPolicy();
    policy.SetLogFolderPrefix(installer->GetLogFolderPrefix());
    if (!Core::Log::UpdateLocation(policy)) {
        // Taken back on failure, so that later uses of the policy do not carry a folder the log
        // never moved to.
        policy.SetLogFolderPrefix(QString());
    }
}

// Call it only with an engine, which it uses unchecked; InstallExecutorGUI::Execute returns
// earlier when there is none.
InstallExecutor::DownloadCacheChange InstallExecutor::ChangeDownloadCacheFromCommandLine(QString& requested,
                                                                                         QString& current)
{
    if (!parser->IsSet(Names::DownloadCache) || parser->GetValue(Names::DownloadCache).isEmpty()) {
        // Both out parameters are left untouched on this path, so callers may not rely on them
        // after None.
        return DownloadCacheChange::None;
    }
    // Both paths get the same clean-up, so a different spelling is not a change: with the cache at
    // /data/cache, a request for /data//cache/ becomes /data/cache and gives None. The comparison
    // is case-sensitive.
    requested = QDir::toNativeSeparators(QDir::cleanPath(parser->GetValue(Names::DownloadCache)));
    current = QDir::toNativeSeparators(QDir::cleanPath(installer->GetDownloadCacheLocation()));
    if (requested == current) {
        return DownloadCacheChange::None;
    }
    // A refusal by the engine is reported as Locked. Both folders are filled in by then, so the
    // caller's warning can name the wanted one and the current one.
    return installer->SetDownloadCacheLocation(requested) ? DownloadCacheChange::Changed
                                                          : DownloadCacheChange::Locked;
}

void InstallExecutor::GetRequestedProduct(QString& id, QString& version, QString& language) const
{
    id = parser->GetValue(Names::ProductId);
    version = parser->GetValue(Names::ProductVer);
    language = parser->GetValue(Names::ProductLang);
    // The id alone decides. With an id but no version, the version comes back empty; without an
    // id, the engine's download configuration is asked to fill in all three.
    if (id.isEmpty()) {
        installer->GetActiveProductFromDownloadConfig(id, version, language);
    }
}

bool InstallExecutor::NeedsElevation() const
{
    if (installer == nullptr || skipElevation) {
        return false;
    }
    // An ordinary start needs both conditions: the engine asks for administrator rights and the
    // user lacks them. The answer depends on the engine, so it means something only after
    // Initialize.
    if (!parser->IsSet(Names::Admin)) {
        return installer->GetAdminRightsRequired() && !Core::Utils::IsUserAdmin();
    }
    // This process is the elevated restart already: it never restarts a second time.
    if (!Core::Utils::IsUserAdmin()) {
        Core::LogWarning(QStringLiteral("Restarting with UAC was launched, but failed..."));
    }
    return false;
}

int InstallExecutor::RestartWithUAC(const QString& program, const QStringList& arguments,
                                    const QList<DataModel::CheckSum>& integrity)
{
    Core::LogInfo(QStringLiteral("Admin rights required! Restarting with UAC!"));
    // The path is read before the log closes, as the child's log folder and the reopening both
    // depend on it.
    const QString logFile = Core::Log::GetLogFilePath(false);
    const QString logFolder = logFile.isEmpty() ? QString() : QFileInfo(logFile).absolutePath();
    Core::LogInfo(Core::CommandLine::MaskProxyArguments(arguments).join(QLatin1Char(' ')));
    Core::Log::CloseLogFile(false);

    // The elevators clear the environment, and command lines are public: the proxy and its credentials
    // travel in a file that only the user can read, which the child takes and deletes.
    QStringList childArguments = Core::CommandLine::RemoveProxyArguments(arguments.mid(1));
    // With the log at /tmp/run/main.log the child gets "--log-dir" and "/tmp/run" as two separate
    // list entries, so spaces in the folder need no quoting here.
    const QString logDirOption = QStringLiteral("--") + Names::LogDir;
    // The user's own folder rides on unchanged; a second, different log folder would be refused.
    if (!parser->IsSet(Names::LogDir) && !logFolder.isEmpty()) {
        childArguments << logDirOption << logFolder;
    }
    // Used on the failing and the normal path alike, so the caller gets its log back either way.
    const auto reopen = [&logFile] {
        Core::Log::OpenLogFile(logFile, false, true);
    };
    int result = 1;
    try {
        // Nothing is run with administrator rights unless the signed manifest vouches for its bytes.
        if (!Core::Utils::VerifyRequiredFileChecksum(program, integrity)) {
            throw Core::ChecksumException(IntegrityError.arg(program));
        }
        // A named object keeps the hand-over file's owner alive until the launch has returned,
        // which is after the child has ended.
        const Core::CommandLine::ProxyHandOverFile proxy(parser->GetValue(Names::Proxy));
        QString output;
        result = Core::Utils::LaunchProcessRelayingInterrupts(program, childArguments + proxy.Arguments(),
                                                              output, true);
    } catch (...) {
        // The log is reopened first so that whoever catches the exception can write to it; the
        // bare throw keeps the original type, ChecksumException included.
        reopen();
        throw;
    }
    // This has to come before the result line, which would otherwise meet a closed log.
    reopen();
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Process with UAC finished with code {}."), result);
    return result;
}

QString InstallExecutor::GetApplicationFilePath() const
{
    // Qt can only report an empty path without an application object; the exception stops that
    // from being taken for a program to start.
    if (QCoreApplication::instance() == nullptr) {
        throw Core::CoreException(QStringLiteral("Application is not created"));
    }
    return QCoreApplication::applicationFilePath();
}

QStringList InstallExecutor::GetApplicationArguments() const
{
    if (QCoreApplication::instance() == nullptr) {
        throw Core::CoreException(QStringLiteral("Application is not created"));
    }
    return Core::Utils::GetApplicationArguments();
}

QList<DataModel::CheckSum> InstallExecutor::GetInstallerIntegrityData() const
{
    if (installer == nullptr) {
        throw Core::CoreException(
            QStringLiteral("Cannot get installer integrity data: installer manifest is not initialized."));
    }
    return installer->GetInstallerIntegrityData();
}

} // namespace BramoInstaller::InstallClient
