#include "core/utils/Process.h"

#include "core/commandline/CredentialMasking.h"
#include "core/log/Log.h"
#include "core/platform/Elevation.h"
#include "core/platform/Role.h"
#include "core/platform/TerminationSignals.h"
#include "core/types/CoreEnums.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <memory>

#include <pthread.h>
#include <signal.h>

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

// The elevator and its arguments that run the program with "--admin" appended, as the log tells.
QStringList ElevatedCommand(const QString& program, const QStringList& arguments)
{
    LogInfo(QStringLiteral("<LaunchProcess>: uac restart needed."));
    LogInfo(QStringLiteral("<LaunchProcess>: parameters: %1--admin")
                .arg(QuotedParameters(CommandLine::MaskProxyArguments(arguments))));
    return Platform::Elevation::BuildCommand(program, arguments + QStringList{QStringLiteral("--admin")});
}

// How long a wait for a child looks away from the interrupts that arrive meanwhile.
constexpr int InterruptRelaySliceMs = 100;

constexpr int RelayedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int Cancelled = static_cast<int>(ReturnCode::Cancel);

// Runs in the child between fork and exec, so only async-signal-safe calls: a disposition inherited as
// "ignored" would swallow an interrupt until the program sets its own handler. The child may run in the
// parent's memory until it execs, and an interrupt pending for it ends it here: the address sanitizer's
// marks of this frame would stay behind in the parent's stack, so the frame carries none.
__attribute__((no_sanitize("address"))) void StartWithDefaultInterrupts()
{
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    for (const int number : RelayedSignals) {
        ::sigaction(number, &defaults, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// While it lives the calling thread holds the interrupts back. Around the fork: the child starts with
// them blocked, so it never runs this process's handler, and takes them with the default action once it
// unblocks them; this process takes them when the object goes, with the child's id known.
class BlockedInterrupts
{
public:
    BlockedInterrupts()
    {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int number : RelayedSignals) {
            sigaddset(&blocked, number);
        }
        ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
    }
    ~BlockedInterrupts() { ::pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    BlockedInterrupts(const BlockedInterrupts&) = delete;
    BlockedInterrupts& operator=(const BlockedInterrupts&) = delete;

private:
    sigset_t previous;
};

std::unique_ptr<QProcess> CreateRelayedProcess(const QString& program, const QStringList& arguments,
                                               bool elevate)
{
    std::unique_ptr<QProcess> process;
    if (elevate) {
        QStringList command = ElevatedCommand(program, arguments);
        process = std::make_unique<QProcess>();
        process->setProgram(command.takeFirst());
        process->setArguments(command);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
    } else {
        process.reset(CreateProcess(program, arguments, QString()));
    }
    if (process) {
        process->setChildProcessModifier(StartWithDefaultInterrupts);
    }
    return process;
}

// Passes each interrupt taken from the signals on to the running child; true when there was one.
bool RelayInterrupts(Platform::TerminationSignals& interrupts, const QProcess& process,
                     const QString& program)
{
    const QList<int> received = interrupts.TakeReceived();
    for (const int number : received) {
        // The child is not reaped before its state says so: the id is still its own.
        if (process.state() != QProcess::NotRunning) {
            LogWarning(
                QStringLiteral("<LaunchProcess>: signal %1 is passed on to '%2'").arg(number).arg(program));
            if (::kill(static_cast<pid_t>(process.processId()), number) != 0) {
                LogWarning(QStringLiteral("<LaunchProcess>: signal %1 cannot be passed on to '%2'")
                               .arg(number)
                               .arg(program));
            }
        }
    }
    return !received.isEmpty();
}

// The exit code of a relayed program that has ended.
int RelayedExitCode(const QProcess& process, const QString& program, bool interrupted)
{
    if (process.error() == QProcess::FailedToStart) {
        LogError(
            QStringLiteral("<LaunchProcess>: '%1' did not start: %2").arg(program, process.errorString()));
        return 1;
    }
    if (process.exitStatus() == QProcess::NormalExit) {
        return process.exitCode();
    }
    if (interrupted) {
        LogWarning(
            QStringLiteral("<LaunchProcess>: '%1' was ended by the interrupt before it could handle it")
                .arg(program));
        return Cancelled;
    }
    LogError(QStringLiteral("<LaunchProcess>: '%1' crashed: %2").arg(program, process.errorString()));
    return 1;
}

int LaunchElevated(const QString& program, const QStringList& arguments, bool wait)
{
    QStringList command = ElevatedCommand(program, arguments);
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

int LaunchProcessRelayingInterrupts(const QString& program, const QStringList& arguments, QString& output,
                                    bool elevate)
{
    output.clear();
    // The newest receiver: it also holds what came before and what no part of the run has taken yet.
    Platform::TerminationSignals interrupts;
    if (!interrupts.TakeReceived().isEmpty()) {
        LogWarning(QStringLiteral("<LaunchProcess>: the run was interrupted before '%1' started: it is not "
                                  "started")
                       .arg(program));
        return Cancelled;
    }
    const std::unique_ptr<QProcess> process = CreateRelayedProcess(program, arguments, elevate);
    if (!process) {
        return 1;
    }
    QProcess* raw = process.get();
    QByteArray collected;
    const auto collect = [raw, &collected, elevate] {
        if (!elevate) {
            collected += raw->readAllStandardOutput();
        }
    };
    QObject::connect(raw, &QProcess::readyReadStandardOutput, raw, collect);
    {
        const BlockedInterrupts blocked;
        raw->start(QIODevice::ReadWrite);
    }
    bool interrupted = false;
    if (raw->waitForStarted(-1)) {
        while (raw->state() != QProcess::NotRunning) {
            interrupted = RelayInterrupts(interrupts, *raw, program) || interrupted;
            raw->waitForFinished(InterruptRelaySliceMs);
        }
    }
    // An interrupt to the whole process group reaches this process as it ends the child.
    interrupted = !interrupts.TakeReceived().isEmpty() || interrupted;
    collect();
    output = QString::fromUtf8(collected);
    return RelayedExitCode(*raw, program, interrupted);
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
