/*
 * Routes messages to a main, per-thread or user log and manages how those logs are opened, moved
 * and closed. A write picks its logger, translates the level and passes the text on; with no
 * logger open it does nothing. The main and user pointers are swapped and read atomically, so a
 * thread in the middle of a write keeps its logger alive while another closes it. One mutex guards
 * the naming policy and a second the message lists, and neither is held while a message is
 * written.
 */
#include "core/log/SpdlogConfig.h"

#include "core/log/Log.h"

#include "core/exception/CoreException.h"
#include "core/log/IObjectDumper.h"
#include "core/log/LogFlusher.h"
#include "core/log/LogLineFormatter.h"
#include "core/log/LogNamingPolicyDirect.h"
#include "core/log/Logger.h"
#include "core/utils/MessageHandlers.h"

#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace BramoInstaller::Core {

namespace {

thread_local std::shared_ptr<Logger> threadLogger;

// A value outside the enum gives -1, which the callers take as a sign to write nothing.
int ToSpdlogLevel(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return -1;
}

// Lines below warning level are written in batches (the sinks flush every second and when a log
// closes); a warning or an error reaches the file at once, with every line logged before it.
void SetRegistryLevel(spdlog::level::level_enum level)
{
    spdlog::set_level(level);
    // At debug level the maximum is warn, so debug and info lines do not force a flush. With
    // logging off it is off, which is above warn.
    spdlog::flush_on(std::max(level, spdlog::level::warn));
}

} // namespace

Log& Log::Instance()
{
    static Log instance;
    return instance;
}

Log::Log()
{
    try {
        spdlog::set_formatter(std::make_unique<LogLineFormatter>());
        SetRegistryLevel(spdlog::level::info);
    } catch (...) {
        // A broken logging set-up never stops the program.
    }
}

Log::~Log()
{
    try {
        // The order matters: the loggers are let go, the flusher thread is stopped and joined so
        // that it cannot walk the registry during shutdown, and whatever the registered loggers
        // still hold is flushed before spdlog drops them.
        std::atomic_store(&mainLogger, std::shared_ptr<Logger>());
        threadLogger.reset();
        std::atomic_store(&userLogger, std::shared_ptr<Logger>());
        LogFlusher::Stop();
        spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& logger) { logger->flush(); });
        spdlog::shutdown();
    } catch (...) {
    }
}

std::shared_ptr<Logger> Log::GetLogger(bool userLog)
{
    // A user message never falls back to another log. For other messages a thread's own logger
    // hides the main one, on that thread only.
    if (userLog) {
        return std::atomic_load(&userLogger);
    }
    if (threadLogger) {
        return threadLogger;
    }
    return std::atomic_load(&mainLogger);
}

void Log::WriteLine(Logger& logger, LogLevel level, const std::string& line)
{
    const int spdlogLevel = ToSpdlogLevel(level);
    if (spdlogLevel >= 0) {
        logger.WriteUtf8(spdlogLevel, line);
    }
}

void Log::Write(LogLevel level, bool userLog, const QString& message)
{
    try {
        const std::shared_ptr<Logger> logger = GetLogger(userLog);
        if (logger && ToSpdlogLevel(level) >= 0) {
            logger->Write(ToSpdlogLevel(level), message);
        }
    } catch (...) {
    }
}

QString Log::BuildPath(const QString& path, bool useExistingFile)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!namingPolicy) {
        namingPolicy = std::make_unique<LogNamingPolicyDirect>();
    }
    // An existing file is used under exactly the path given; otherwise the policy chooses the
    // name.
    if (useExistingFile && QFileInfo::exists(path)) {
        return path;
    }
    return namingPolicy->BuildPath(path);
}

ReturnCode Log::OpenLogFile(const QString& path, bool perThread, bool useExistingFile)
{
    Log& log = Instance();
    const QString filePath = log.BuildPath(path, useExistingFile);
    // The old log is closed before the new file is opened, so if opening fails the caller is left
    // with no log of that kind, not with the previous one.
    CloseLogFile(perThread);
    std::shared_ptr<Logger> logger = CreateLogger(path, filePath);
    if (!logger) {
        return ReturnCode::Error;
    }
    if (perThread) {
        threadLogger = std::move(logger);
    } else {
        std::atomic_store(&log.mainLogger, std::move(logger));
    }
    qInstallMessageHandler(&Utils::LogQtMessage);
    return ReturnCode::Success;
}

ReturnCode Log::OpenUserLogFile(const QString& path, bool useExistingFile)
{
    Log& log = Instance();
    const QString filePath = log.BuildPath(path, useExistingFile);
    CloseUserLogFile();
    std::shared_ptr<Logger> logger = CreateLogger(path, filePath);
    if (!logger) {
        return ReturnCode::Error;
    }
    std::atomic_store(&log.userLogger, logger);
    QList<QString> pending;
    {
        // The list is copied so that the lock is not held during the file writes below. It is not
        // emptied, so a user log opened later gets the same messages again.
        std::lock_guard<std::mutex> lock(log.listMutex);
        pending = log.pendingUserMessages;
    }
    for (const QString& message : pending) {
        log.Write(LogLevel::Info, true, message);
    }
    return ReturnCode::Success;
}

void Log::CloseLogFile(bool perThread)
{
    if (perThread) {
        threadLogger.reset();
    } else {
        std::atomic_store(&Instance().mainLogger, std::shared_ptr<Logger>());
    }
}

void Log::CloseUserLogFile()
{
    std::atomic_store(&Instance().userLogger, std::shared_ptr<Logger>());
}

std::shared_ptr<Logger> Log::CreateLogger(const QString& name, const QString& filePath)
{
    try {
        return std::make_shared<Logger>(name, filePath);
    } catch (const CoreException& e) {
        // Reaches the thread's or the main log if one is still open. When the main log itself was
        // just closed for reopening and the thread has none of its own, this line goes nowhere.
        LogError(QStringLiteral("Log: Failed to create logger %1. %2").arg(filePath, e.GetMessage()));
    } catch (...) {
    }
    return {};
}

void Log::SetThreadLogger(std::shared_ptr<Logger> logger)
{
    Instance();
    threadLogger = std::move(logger);
}

QString Log::GetLogFilePath(bool userLog)
{
    const std::shared_ptr<Logger> logger = Instance().GetLogger(userLog);
    return logger ? logger->GetFilePath() : QString();
}

void Log::FlushLogMessages()
{
    Instance();
    try {
        spdlog::apply_all([](const std::shared_ptr<spdlog::logger>& logger) { logger->flush(); });
    } catch (...) {
    }
}

void Log::SetDebugLogLevel(bool on)
{
    // The constructor sets the level to info, so it has to run first; if the log were created
    // after this call, the level chosen here would be lost.
    Instance();
    SetRegistryLevel(on ? spdlog::level::debug : spdlog::level::info);
}

void Log::SetOffLogLevel(bool off)
{
    Instance();
    // Switching logging back on gives info level, even if debug was set before.
    SetRegistryLevel(off ? spdlog::level::off : spdlog::level::info);
}

void Log::SetLoggerPattern(const QString& pattern)
{
    Instance();
    try {
        // The default pattern gets the hand-written formatter, which builds the same layout
        // without interpreting a pattern for every line.
        if (pattern == QLatin1String(LogLineFormatter::Pattern())) {
            spdlog::set_formatter(std::make_unique<LogLineFormatter>());
        } else {
            spdlog::set_pattern(pattern.toStdString(), spdlog::pattern_time_type::local);
        }
    } catch (...) {
    }
}

// The caller must hold the policy mutex. The main log moves first, and if that fails the user log
// and the policy stay as they were. The result of moving the user log is ignored, so the new
// policy is installed even when that move fails. Logs that belong to single threads are not moved.
bool Log::UpdateLocationLocked(const ILogNamingPolicy& policy)
{
    Log& log = Instance();
    const std::shared_ptr<Logger> main = std::atomic_load(&log.mainLogger);
    if (main && !main->UpdateLocation(policy.BuildPath(main->GetRequestedPath()), true)) {
        return false;
    }
    const std::shared_ptr<Logger> user = std::atomic_load(&log.userLogger);
    if (user) {
        user->UpdateLocation(policy.BuildPath(user->GetRequestedPath()), false);
    }
    log.namingPolicy = policy.Clone();
    return true;
}

bool Log::UpdateLocation(const ILogNamingPolicy& policy)
{
    Log& log = Instance();
    std::lock_guard<std::mutex> lock(log.mutex);
    return UpdateLocationLocked(policy);
}

void Log::ResetNamingPolicy()
{
    const LogNamingPolicyDirect direct;
    if (!UpdateLocation(direct)) {
        LogWarning(QStringLiteral("Log: could not update log file location on log naming policy reset"));
        // The failed update left the old policy in place. The direct one is installed anyway, so
        // logs opened from now on follow it while the open ones stay where they are.
        Log& log = Instance();
        std::lock_guard<std::mutex> lock(log.mutex);
        log.namingPolicy = direct.Clone();
    }
}

void Log::LogUserInterfaceError(const QString& message)
{
    Log& log = Instance();
    // Both writes come before the lock, so repeated errors still appear in the logs and file
    // output does not hold up readers of the list.
    log.Write(LogLevel::Error, true, message);
    log.Write(LogLevel::Error, false, message);
    std::lock_guard<std::mutex> lock(log.listMutex);
    // The list is what the user reads of the run: a load tried again (each query of a product whose package
    // failed asks again) that fails the same way says nothing new there, only in the logs.
    if (!log.userInterfaceErrors.contains(message)) {
        log.userInterfaceErrors.append(message);
    }
}

QList<QString> Log::GetUserInterfaceErrors()
{
    Log& log = Instance();
    std::lock_guard<std::mutex> lock(log.listMutex);
    return log.userInterfaceErrors;
}

void Log::ClearUserInterfaceErrors()
{
    Log& log = Instance();
    std::lock_guard<std::mutex> lock(log.listMutex);
    log.userInterfaceErrors.clear();
}

void Log::DumpObjectToLog(IObjectDumper& object)
{
    // The dump is built before the level is looked at, so its cost is paid even when debug lines
    // are switched off.
    Instance().Write(LogLevel::Debug, false, object.Dump());
}

void Log::LogUserMessage(const QString& message)
{
    Log& log = Instance();
    log.Write(LogLevel::Info, false, message);
    std::lock_guard<std::mutex> lock(log.listMutex);
    log.pendingUserMessages.append(message);
}

void Log::ClearPendingUserMessages()
{
    Log& log = Instance();
    std::lock_guard<std::mutex> lock(log.listMutex);
    log.pendingUserMessages.clear();
}

} // namespace BramoInstaller::Core
