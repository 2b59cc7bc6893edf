#include "packagemanager/installunits/ExecutableInstallUnit.h"

#include "core/exception/CoreException.h"
#include "core/exception/DataIntegrityViolationException.h"
#include "core/exception/FileNotFoundException.h"
#include "core/exception/IOException.h"
#include "core/exception/RebootRequiredException.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/Process.h"

#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::InstallUnits {

struct ExecutableInstallUnit::Data
{
    QString payloadFolder;
    QString fileName;
    QStringList parameters;
    DataModel::ExitCodes exitCodes;
    QList<DataModel::Payload> payloads;
};

ExecutableInstallUnit::ExecutableInstallUnit(const QString& payloadFolder, const QString& fileName,
                                             const QList<DataModel::Payload>& payloads,
                                             const QStringList& parameters,
                                             const DataModel::ExitCodes& exitCodes)
    : d(std::make_unique<Data>(Data{payloadFolder, fileName, parameters, exitCodes, payloads}))
{
}

ExecutableInstallUnit::~ExecutableInstallUnit() = default;

void ExecutableInstallUnit::Install(const QMap<QString, QString>&)
{
    Run();
}

void ExecutableInstallUnit::Repair(const QMap<QString, QString>&)
{
    Run();
}

void ExecutableInstallUnit::Remove(const QMap<QString, QString>&)
{
    Run();
}

void ExecutableInstallUnit::SetFileName(const QString& fileName)
{
    d->fileName = fileName;
}

void ExecutableInstallUnit::SetParameters(const QStringList& parameters)
{
    d->parameters = parameters;
}

void ExecutableInstallUnit::Run()
{
    const QFileInfo program(d->fileName);
    if (!program.exists()) {
        throw Core::IO::FileNotFoundException(
            QStringLiteral("Executable file doesn't exist, it is required for "
                           "installation/reinstallation/uninstallation process."),
            d->fileName);
    }
    if (!program.isExecutable()) {
        Core::LogWarning(QStringLiteral("<ProcessExecutable> The file '%1' is not executable, attempt to set "
                                        "the required permissions")
                             .arg(d->fileName));
        QFile file(d->fileName);
        if (!file.setPermissions(file.permissions() | QFileDevice::ExeOwner)) {
            throw Core::IO::IOException(
                QStringLiteral(
                    "<ProcessExecutable> failed to launch: failed to set the executable permissions for the "
                    "file '%1'!")
                    .arg(d->fileName));
        }
    }
    Core::LogInfo(QStringLiteral("Process executable file %1, with parameters: %2")
                      .arg(d->fileName, d->parameters.join(QLatin1Char(' '))));

    const QString programPath = program.absoluteFilePath();
    if (!Core::Utils::VerifyFilesIntegrity(d->payloadFolder, d->payloads,
                                           QStringList{programPath} + d->parameters)) {
        throw Core::DataIntegrityViolationException(
            QStringLiteral(
                "Failed to validate integrity of executable file %1, checksum is incorrect or file is "
                "missing.")
                .arg(d->fileName));
    }

    QString output;
    int exitCode = -1;
    const int status =
        Core::Utils::RunProcess(programPath, d->parameters, d->payloadFolder, output, exitCode, -1);
    if (status != 0) {
        throw Core::CoreException(
            QStringLiteral("Execution of file %1 failed with exit code %2, output: \n%3")
                .arg(d->fileName, QString::number(exitCode), output));
    }
    if (d->exitCodes.IsItRebootRequiredExitCode(exitCode)) {
        throw Core::RebootRequiredException(
            QStringLiteral("Execution of file %1 completed with reboot required exit code %2, output: \n%3")
                .arg(d->fileName, QString::number(exitCode), output));
    }
    if (!d->exitCodes.IsItSuccessExitCode(exitCode)) {
        throw Core::CoreException(
            QStringLiteral("Execution of file %1 completed with unsuccessful exit code %2, output: \n%3")
                .arg(d->fileName, QString::number(exitCode), output));
    }
    Core::LogInfo(QStringLiteral("Executable file %1 completed with exit code %2, output: \n%3")
                      .arg(d->fileName, QString::number(exitCode), output));
}

} // namespace BramoInstaller::InstallUnits
