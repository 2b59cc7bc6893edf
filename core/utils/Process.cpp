#include "core/utils/Process.h"

#include "core/commandline/CredentialMasking.h"
#include "core/log/Log.h"
#include "core/platform/Elevation.h"
#include "core/platform/Role.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <memory>

namespace BramoInstaller::Core::Utils {

namespace {

// The argument text as the elevation prompt shows it: every argument in double quotes.
QString QuotedParameters(const QStringList& arguments)
{
    QString text;
    for (const QString& argument : arguments) {
        text += QStringLiteral("\"%1\" ").arg(argument);
    }
    return text;
}

int LaunchElevated(const QString& program, const QStringList& arguments, bool wait)
{
    LogInfo(QStringLiteral("<LaunchProcess>: uac restart needed."));
    LogInfo(QStringLiteral("<LaunchProcess>: parameters: %1--admin")
                .arg(QuotedParameters(CommandLine::MaskProxyArguments(arguments))));
    QStringList command =
        Platform::Elevation::BuildCommand(program, arguments + QStringList{QStringLiteral("--admin")});
    const QString elevator = command.takeFirst();
    if (!wait) {
        return QProcess::startDetached(elevator, command) ? 0 : 1;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(elevator, command);
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1) ||
        process.exitStatus() != QProcess::NormalExit) {
        LogError(QStringLiteral("<LaunchProcess>: elevated start of '%1' failed: %2")
                     .arg(program, process.errorString()));
        return 1;
    }
    return process.exitCode();
}

} // namespace

QProcess* CreateProcess(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    const QString absolute = QFileInfo(program).absoluteFilePath();
    LogInfo(QStringLiteral("Create process of '%1' with parameters: %2.")
                .arg(absolute, CommandLine::MaskProxyArguments(arguments).join(QLatin1Char(' '))));
    const QFileInfo info(absolute);
    if (!info.exists()) {
        LogError(QStringLiteral("'%1' does not exist.").arg(absolute));
        return nullptr;
    }
    if (!info.isExecutable() || info.isDir()) {
        LogError(QStringLiteral("'%1' is not executable.").arg(absolute));
        return nullptr;
    }
    auto* process = new QProcess();
    process->setProgram(absolute);
    process->setArguments(arguments);
    if (!workingDirectory.isEmpty()) {
        process->setWorkingDirectory(workingDirectory);
    }
    process->setProcessChannelMode(QProcess::MergedChannels);
    return process;
}

int RunProcess(const QString& program, const QStringList& arguments, const QString& workingDirectory,
               QString& output, int& exitCode, int timeoutMs, qint64 outputLimit)
{
    exitCode = 0;
    output.clear();
    std::unique_ptr<QProcess> process(CreateProcess(program, arguments, workingDirectory));
    if (!process) {
        return 1;
    }
    QProcess* raw = process.get();
    QByteArray collected;
    const auto collect = [raw, &collected, outputLimit] {
        const QByteArray chunk = raw->readAllStandardOutput();
        const qint64 room = outputLimit < 0 ? chunk.size() : qMax<qint64>(0, outputLimit - collected.size());
        collected += chunk.left(room);
    };
    QObject::connect(raw, &QProcess::readyReadStandardOutput, raw, collect);
    raw->start(QIODevice::ReadWrite);
    const bool finished = raw->waitForStarted(timeoutMs) && raw->waitForFinished(timeoutMs);
    // Output that arrived together with the end is not signalled any more.
    collect();
    output = QString::fromUtf8(collected);
    if (finished && raw->exitStatus() == QProcess::NormalExit) {
        exitCode = raw->exitCode();
        return 0;
    }
    exitCode = raw->exitCode();
    if (!output.isEmpty()) {
        output += QLatin1Char('\n');
    }
    output += raw->errorString();
    if (raw->state() != QProcess::NotRunning) {
        raw->kill();
        raw->waitForFinished(5000);
    }
    return 1;
}

int LaunchProcess(const QString& program, const QStringList& arguments, QString& output, bool wait,
                  bool elevate)
{
    if (elevate) {
        return LaunchElevated(program, arguments, wait);
    }
    int exitCode = 0;
    RunProcess(program, arguments, QString(), output, exitCode, -1);
    return exitCode;
}

int LaunchProcessWithoutOutput(const QString& program, const QStringList& arguments, bool wait, bool elevate)
{
    QString scratch;
    return LaunchProcess(program, arguments, scratch, wait, elevate);
}

bool ProbeProcessSucceeds(const QString& program, const QStringList& arguments, int startMs, int finishMs)
{
    QProcess probe;
    probe.start(program, arguments, QIODevice::ReadWrite);
    const bool succeeded = probe.waitForStarted(startMs) && probe.waitForFinished(finishMs) &&
                           probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    if (probe.state() != QProcess::NotRunning) {
        probe.kill();
        probe.waitForFinished(finishMs);
    }
    return succeeded;
}

bool OpenUrl(const QUrl& url)
{
    if (!url.isValid()) {
        LogWarning(QStringLiteral("Can't open invalid URL: %1.").arg(url.toString()));
        return false;
    }
    if (url.isEmpty()) {
        LogWarning(QStringLiteral("Can't open empty URL."));
        return false;
    }
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        LogWarning(QStringLiteral("Can't open local URL, path doesn't exist: %1.").arg(url.toLocalFile()));
        return false;
    }
    // Never open a document as root on behalf of a desktop user: run the opener as that user.
    QString program = QStringLiteral("xdg-open");
    QStringList arguments = {url.toString(QUrl::FullyEncoded)};
    if (Platform::Role::IsRoot()) {
        const QString user = Platform::Role::InvokingUserName();
        if (user.isEmpty()) {
            LogWarning(
                QStringLiteral("Can't open URL as root without a desktop user: %1.").arg(url.toString()));
            return false;
        }
        arguments = QStringList{QStringLiteral("-u"), user, QStringLiteral("--"), program} + arguments;
        program = QStringLiteral("runuser");
    }
    return QProcess::startDetached(program, arguments);
}

bool IsUserAdmin()
{
    static const bool admin = Platform::Role::IsAdministrator();
    return admin;
}

} // namespace BramoInstaller::Core::Utils
