#include "core/utils/CustomActionLauncher.h"

#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/Process.h"
#include "core/utils/StandardErrorWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <memory>
#include <vector>

namespace BramoInstaller::Core::Utils {

namespace {

const QString IntegrityFailure =
    QStringLiteral("Custom action failed to launch: can't validate integrity of files required for custom "
                   "action execution!");

void Report(const QString& text)
{
    StandardErrorWriter::Instance().Write(text, true);
}

bool VerifyIntegrity(const QString& fileName, const QStringList& arguments, const QString& payloadFolder,
                     const QList<DataModel::Payload>& payloads)
{
    QStringList paths{fileName};
    paths.append(arguments);
    return VerifyFilesIntegrity(payloadFolder, payloads, paths);
}

QLibrary* KeepLibrary(const QString& path)
{
    static QMutex mutex;
    static std::vector<std::unique_ptr<QLibrary>> libraries;
    const QMutexLocker locker(&mutex);
    libraries.push_back(std::make_unique<QLibrary>(path));
    return libraries.back().get();
}

} // namespace

ReturnCode CustomActionLauncher::LaunchExecutable(const QString& fileName, const QStringList& arguments,
                                                  const QString& workingDirectory, QString& output,
                                                  const QString& payloadFolder,
                                                  const QList<DataModel::Payload>& payloads, int timeoutMs)
{
    output.clear();
    const QString joined = arguments.join(QLatin1Char(' '));
    LogInfo(QStringLiteral("<CustomActionLauncher> Running the application '%1' with parameters '%2'")
                .arg(fileName, joined));

    const QString absolutePath = QFileInfo(fileName).absoluteFilePath();
    if (!QFileInfo::exists(absolutePath)) {
        Report(QStringLiteral("Custom action failed to launch: the file '%1' does not exist!").arg(fileName));
        output = QStringLiteral("The file ") + fileName + QStringLiteral(" does not exist!");
        return ReturnCode::Error;
    }

    const QFile::Permissions permissions = QFile::permissions(absolutePath);
    if (!QFileInfo(absolutePath).isExecutable()) {
        LogWarning(QStringLiteral("<CustomActionLauncher> The file '%1' is not executable!").arg(fileName));
        LogWarning(
            QStringLiteral("<CustomActionLauncher> Attempt to set permission for file '%1'!").arg(fileName));
        if (!QFile::setPermissions(absolutePath, permissions | QFileDevice::ExeUser)) {
            Report(QStringLiteral(
                       "Custom action failed to launch: the attempt to set the permission for the file "
                       "'%1' was completed incorrectly!")
                       .arg(fileName));
            output = QStringLiteral("The file ") + fileName + QStringLiteral(" is not executable!");
            return ReturnCode::Error;
        }
    }

    QString directory;
    if (!workingDirectory.isEmpty() && QFileInfo(workingDirectory).isDir()) {
        LogInfo(QStringLiteral("<CustomActionLauncher> Set workingDirectory to '%1'").arg(workingDirectory));
        directory = workingDirectory;
    }

    // Checked after the permission change so that the file that is verified is the file that runs.
    if (!VerifyIntegrity(fileName, arguments, payloadFolder, payloads)) {
        Report(IntegrityFailure);
        output = QStringLiteral("Can't validate integrity of files required for custom action execution!");
        return ReturnCode::Error;
    }

    int exitCode = 0;
    // A program that cannot start, crashes or outlives the limit (and is then killed) has no exit code of
    // its own; it counts as failed, never as exit code 0.
    const int launched = RunProcess(absolutePath, arguments, directory, output, exitCode, timeoutMs);
    ReturnCode result = ReturnCode::Success;
    if (launched != 0 || exitCode != 0) {
        Report(QStringLiteral("During the execution of the application '%1' with arguments '%2' errors were "
                              "received:\n%3")
                   .arg(fileName, joined, output));
        result = ReturnCode::Error;
    } else {
        LogInfo(QStringLiteral("Application output:\n%1").arg(output));
    }

    QFile::setPermissions(absolutePath, permissions);
    LogInfo(QStringLiteral("<CustomActionLauncher> The application '%1' completed with the code %2")
                .arg(fileName)
                .arg(launched != 0 ? QStringLiteral("none (%1)").arg(output.section(QLatin1Char('\n'), -1))
                                   : QString::number(exitCode)));
    return result;
}

ReturnCode CustomActionLauncher::LaunchDynamicLibrary(const QString& fileName, const QString& functionName,
                                                      const QStringList& parameters,
                                                      const QString& payloadFolder,
                                                      const QList<DataModel::Payload>& payloads)
{
    try {
        const QString absolutePath = QFileInfo(fileName).absoluteFilePath();
        const QString joined = parameters.join(QLatin1Char(' '));
        LogInfo(
            QStringLiteral("<CustomActionLauncher> The file '%1' and parameters '%2'").arg(fileName, joined));

        if (!QFileInfo::exists(absolutePath)) {
            Report(
                QStringLiteral("Custom action failed to launch: the file '%1' does not exist").arg(fileName));
            return ReturnCode::Error;
        }
        if (!QLibrary::isLibrary(absolutePath)) {
            Report(QStringLiteral("Custom action failed to launch: the file '%1' is not a library")
                       .arg(fileName));
            return ReturnCode::Error;
        }
        if (!VerifyIntegrity(fileName, parameters, payloadFolder, payloads)) {
            Report(IntegrityFailure);
            return ReturnCode::Error;
        }

        // Never unloaded (QLibrary's destructor leaves the library mapped): the function may leave threads
        // or handlers behind.
        QLibrary* library = KeepLibrary(absolutePath);
        if (!library->load()) {
            LogDebug(library->errorString());
            Report(QStringLiteral("Custom action failed to launch: the library '%1' has not been loaded")
                       .arg(fileName));
            return ReturnCode::Error;
        }
        using Function = int (*)(const char*);
        const auto function = reinterpret_cast<Function>(library->resolve(functionName.toUtf8().constData()));
        if (function == nullptr) {
            Report(QStringLiteral("Custom action failed to launch: the function '%1' has not been found")
                       .arg(functionName));
            return ReturnCode::Error;
        }
        const QByteArray argument = joined.toUtf8();
        const int value = function(argument.constData());
        LogInfo(QStringLiteral("<CustomActionLauncher> The function '%1' returned value %2")
                    .arg(functionName)
                    .arg(value));
        return static_cast<ReturnCode>(value);
    } catch (...) {
        Report(UserVisibleStringsBase::Translate("Something went wrong during custom action execution..."));
        return ReturnCode::Error;
    }
}

} // namespace BramoInstaller::Core::Utils
