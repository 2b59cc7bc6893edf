#pragma once

#include "core/log/LogLevel.h"
#include "core/types/CoreEnums.h"

#include <QList>
#include <QString>

#include <fmt/format.h>

#include <memory>
#include <mutex>
#include <string>

namespace BramoInstaller::Core {

class ILogNamingPolicy;
class IObjectDumper;
class Logger;

/// The process-wide logger: a main log (which a thread may replace by a log of its own), a user log for
/// the person running the operation, the list of user-interface errors and the naming policy that decides
/// where log files live. Writing never throws and does nothing while the chosen log is not open.
class Log
{
public:
    static Log& Instance();

    static ReturnCode OpenLogFile(const QString& path, bool perThread, bool useExistingFile);
    static ReturnCode OpenUserLogFile(const QString& path, bool useExistingFile);
    static void CloseLogFile(bool perThread);
    static void CloseUserLogFile();
    /// A new open logger, or an empty pointer when the file cannot be opened.
    static std::shared_ptr<Logger> CreateLogger(const QString& name, const QString& filePath);
    static void SetThreadLogger(std::shared_ptr<Logger> logger);
    static QString GetLogFilePath(bool userLog);
    static void FlushLogMessages();
    static void SetDebugLogLevel(bool on);
    static void SetOffLogLevel(bool off);
    static void SetLoggerPattern(const QString& pattern);
    /// Moves the open main and user logs where the policy says and installs a copy of the policy.
    static bool UpdateLocation(const ILogNamingPolicy& policy);
    static void ResetNamingPolicy();
    static void LogUserInterfaceError(const QString& message);
    static QList<QString> GetUserInterfaceErrors();
    static void ClearUserInterfaceErrors();
    static void DumpObjectToLog(IObjectDumper& object);
    /// Writes to the main log and keeps the message for every user log opened later.
    static void LogUserMessage(const QString& message);
    /// Forgets the messages kept for user logs not yet opened (for a process that parses command lines
    /// over and over, which would otherwise keep every one).
    static void ClearPendingUserMessages();

    void Write(LogLevel level, bool userLog, const QString& message);

    /// Formats with fmt's "{}" replacement fields; QString arguments are written as UTF-8.
    template <typename... Args>
    void WriteFormatted(LogLevel level, bool userLog, const QString& format, const Args&... args)
    {
        const std::shared_ptr<Logger> logger = GetLogger(userLog);
        if (!logger) {
            return;
        }
        try {
            WriteLine(*logger, level, fmt::format(fmt::runtime(format.toStdString()), Convert(args)...));
        } catch (...) {
            // Writing to the log never fails the caller.
        }
    }

    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

private:
    Log();

    std::shared_ptr<Logger> GetLogger(bool userLog);
    static void WriteLine(Logger& logger, LogLevel level, const std::string& line);
    static bool UpdateLocationLocked(const ILogNamingPolicy& policy);
    QString BuildPath(const QString& path, bool useExistingFile);

    static std::string Convert(const QString& value) { return value.toStdString(); }
    template <typename T> static const T& Convert(const T& value) { return value; }

    std::shared_ptr<Logger> mainLogger;
    std::shared_ptr<Logger> userLogger;
    std::unique_ptr<ILogNamingPolicy> namingPolicy;
    QList<QString> pendingUserMessages;
    QList<QString> userInterfaceErrors;
    std::mutex mutex;     // the naming policy
    std::mutex listMutex; // the two message lists
};

inline void LogDebug(const QString& message)
{
    Log::Instance().Write(LogLevel::Debug, false, message);
}

inline void LogInfo(const QString& message)
{
    Log::Instance().Write(LogLevel::Info, false, message);
}

inline void LogWarning(const QString& message)
{
    Log::Instance().Write(LogLevel::Warning, false, message);
}

inline void LogError(const QString& message)
{
    Log::Instance().Write(LogLevel::Error, false, message);
}

inline void LogUserInfo(const QString& message)
{
    Log::Instance().Write(LogLevel::Info, true, message);
    Log::Instance().Write(LogLevel::Info, false, message);
}

inline void LogUserWarning(const QString& message)
{
    Log::Instance().Write(LogLevel::Warning, true, message);
    Log::Instance().Write(LogLevel::Warning, false, message);
}

inline void LogUserError(const QString& message)
{
    Log::Instance().Write(LogLevel::Error, true, message);
    Log::Instance().Write(LogLevel::Error, false, message);
}

inline void LogUserMessage(const QString& message)
{
    Log::LogUserMessage(message);
}

inline void LogUserInterfaceError(const QString& message)
{
    Log::LogUserInterfaceError(message);
}

template <typename Arg> void LogWarningFormatted(const QString& format, const Arg& argument)
{
    Log::Instance().WriteFormatted(LogLevel::Warning, false, format, argument);
}

template <typename Arg> void LogErrorFormatted(const QString& format, const Arg& argument)
{
    Log::Instance().WriteFormatted(LogLevel::Error, false, format, argument);
}

} // namespace BramoInstaller::Core
