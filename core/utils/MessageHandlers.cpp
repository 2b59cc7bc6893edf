#include "core/utils/MessageHandlers.h"

#include "core/log/Log.h"

#include <QMutex>

#include <atomic>
#include <cstdlib>

namespace BramoInstaller::Core::Utils {

namespace {

QMutex& HandlerMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<QPair<QtMsgType, QString>>& Cache()
{
    static QList<QPair<QtMsgType, QString>> cache;
    return cache;
}

std::atomic<bool> exitOnCritical{false};

void CacheMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&HandlerMutex());
    Cache().append(qMakePair(type, text));
}

void WriteMessage(QtMsgType type, const QString& text)
{
    switch (type) {
    case QtDebugMsg:
        LogInfo(QStringLiteral("QtDebugMsg: %1").arg(text));
        break;
    case QtInfoMsg:
        LogInfo(QStringLiteral("QtInfoMsg: %1").arg(text));
        break;
    case QtWarningMsg:
        LogWarning(QStringLiteral("QtWarningMsg: %1").arg(text));
        break;
    case QtCriticalMsg:
        if (!exitOnCritical) {
            LogError(QStringLiteral("QtCriticalMsg: %1").arg(text));
            break;
        }
        LogInfo(QStringLiteral("ExitOnCritical is set to On"));
        [[fallthrough]];
    case QtFatalMsg:
        LogError(QStringLiteral("QtFatalMsg: %1").arg(text));
        Log::FlushLogMessages();
        std::_Exit(1);
    }
}

// Two start-up objects of the library cache what Qt says before any log is open.
struct CachingHandlerInstaller
{
    CachingHandlerInstaller() { InstallCachingMessageHandler(); }
};
const CachingHandlerInstaller installAtLoad;

} // namespace

void InstallCachingMessageHandler()
{
    QMutexLocker lock(&HandlerMutex());
    qInstallMessageHandler(&CacheMessage);
    exitOnCritical = false;
}

void WriteQtMessageToLog(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    WriteMessage(type, text);
}

QList<QPair<QtMsgType, QString>> GetCachedQtMessages()
{
    QMutexLocker lock(&HandlerMutex());
    return Cache();
}

void WriteCachedQtMessagesToLog()
{
    QList<QPair<QtMsgType, QString>> cached;
    {
        QMutexLocker lock(&HandlerMutex());
        cached.swap(Cache());
    }
    for (const auto& message : cached) {
        // A cached fatal message was already survived; record it without ending the process now.
        WriteMessage(message.first == QtFatalMsg ? QtCriticalMsg : message.first, message.second);
    }
}

void SetExitOnCritical(bool on)
{
    exitOnCritical = on;
}

bool IsExitOnCritical()
{
    return exitOnCritical;
}

} // namespace BramoInstaller::Core::Utils
