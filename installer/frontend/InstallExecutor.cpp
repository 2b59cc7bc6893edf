#include "installer/frontend/InstallExecutor.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/commandline/CredentialMasking.h"
#include "core/commandline/ScopedProxyEnvironment.h"
#include "core/exception/ChecksumException.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/log/LogNamingPolicyUnified.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/Process.h"
#include "core/utils/RunningProcesses.h"
#include "installer/frontend/InstallerLogPolicy.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

namespace BramoInstaller::InstallClient {

namespace Names = Core::CommandLine::OptionNames;

namespace {

const QString IntegrityError =
    QStringLiteral("Installer is missing or corrupted.\nFailed to validate integrity of installer executable "
                   "file %1, checksum is incorrect or file is missing.");

} // namespace

Core::Version GetInstallationClientVersion()
{
    return Core::Version(QStringLiteral("4.4.9.2651"));
}

InstallExecutor::InstallExecutor(std::unique_ptr<Parser> parser, int argc, char** argv)
    : parser(std::move(parser)), argumentCount(argc), argumentVector(argv)
{
}

InstallExecutor::~InstallExecutor()
{
    application.reset();
}

void InstallExecutor::LoadTranslation()
{
    if (application == nullptr) {
        return;
    }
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

void InstallExecutor::Initialize()
{
    LoadTranslation();
    LogClientVersion();
    MoveLogFiles();
    ApplyNetworkOptions();
}

void InstallExecutor::Finalize() {}

void InstallExecutor::ApplyNetworkOptions() {}

void InstallExecutor::MoveLogFiles()
{
    if (!parser->IsSet(Names::LogDir)) {
        return;
    }
    Core::LogInfo(QStringLiteral("<Installer> Move log files to the path provided by user"));
    Core::LogNamingPolicyUnified& policy = InstallerLogNamingPolicy();
    policy.SetLogDirectory(parser->GetValue(Names::LogDir));
    if (!Core::Log::UpdateLocation(policy)) {
        policy.SetLogDirectory(QString());
    }
}

bool InstallExecutor::NeedsElevation() const
{
    return false;
}

int InstallExecutor::RestartWithUAC(const QString& program, const QStringList& arguments,
                                    const QList<DataModel::CheckSum>& integrity)
{
    Core::LogInfo(QStringLiteral("Admin rights required! Restarting with UAC!"));
    const QString logFile = Core::Log::GetLogFilePath(false);
    const QString logFolder = logFile.isEmpty() ? QString() : QFileInfo(logFile).absolutePath();
    Core::LogInfo(Core::CommandLine::MaskProxyArguments(arguments).join(QLatin1Char(' ')));
    Core::Log::CloseLogFile(false);

    // The proxy and its credentials travel in the child's environment, never on its command line.
    QStringList childArguments = Core::CommandLine::RemoveProxyArguments(arguments.mid(1));
    const QString logDirOption = QStringLiteral("--") + Names::LogDir;
    if (!childArguments.contains(logDirOption) && !logFolder.isEmpty()) {
        childArguments << logDirOption << logFolder;
    }
    const auto reopen = [&logFile] {
        Core::Log::OpenLogFile(logFile, false, true);
    };
    int result = 1;
    try {
        // Nothing is run with administrator rights unless the signed manifest vouches for its bytes.
        if (!Core::Utils::VerifyRequiredFileChecksum(program, integrity)) {
            throw Core::ChecksumException(IntegrityError.arg(program));
        }
        const Core::CommandLine::ScopedProxyEnvironment proxy(parser->GetValue(Names::Proxy));
        result = Core::Utils::LaunchProcessWithoutOutput(program, childArguments, true, true);
    } catch (...) {
        reopen();
        throw;
    }
    reopen();
    Core::Log::Instance().WriteFormatted(Core::LogLevel::Info, false,
                                         QStringLiteral("Process with UAC finished with code {}."), result);
    return result;
}

QString InstallExecutor::GetApplicationFilePath() const
{
    if (application == nullptr) {
        throw Core::CoreException(QStringLiteral("Application is not created"));
    }
    return QCoreApplication::applicationFilePath();
}

QStringList InstallExecutor::GetApplicationArguments() const
{
    if (application == nullptr) {
        throw Core::CoreException(QStringLiteral("Application is not created"));
    }
    return Core::Utils::GetApplicationArguments();
}

QList<DataModel::CheckSum> InstallExecutor::GetInstallerIntegrityData() const
{
    if (!integrityDataSet) {
        throw Core::CoreException(
            QStringLiteral("Cannot get installer integrity data: installer manifest is not initialized."));
    }
    return integrityData;
}

void InstallExecutor::SetInstallerIntegrityData(const QList<DataModel::CheckSum>& checksums)
{
    integrityData = checksums;
    integrityDataSet = true;
}

} // namespace BramoInstaller::InstallClient
