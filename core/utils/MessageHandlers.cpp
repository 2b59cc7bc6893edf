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

// The library's start-up object: Qt messages issued before any log is open go into the cache.
struct CachingHandlerInstaller
{
    CachingHandlerInstaller() { InstallCachingMessageHandler(); }
};
const CachingHandlerInstaller installAtLoad;

} // namespace

void InstallCachingMessageHandler()
{
    QMutexLocker lock(&HandlerMutex());
    qInstallMessageHandler(&CacheQtMessage);
    exitOnCritical = false;
}

void CacheQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&HandlerMutex());
    Cache().append(qMakePair(type, text));
}

void LogQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    switch (type) {
    case QtDebugMsg:
        LogInfo(QStringLiteral("QtDebugMsg: %1").arg(text));
        return;
    case QtInfoMsg:
        LogInfo(QStringLiteral("QtInfoMsg: %1").arg(text));
        return;
    case QtWarningMsg:
        LogWarning(QStringLiteral("QtWarningMsg: %1").arg(text));
        return;
    case QtCriticalMsg:
        if (!exitOnCritical) {
            LogError(QStringLiteral("QtCriticalMsg: %1").arg(text));
            return;
        }
        LogInfo(QStringLiteral("ExitOnCritical is set to On"));
        break;
    case QtFatalMsg:
        break;
    }
    LogError(QStringLiteral("QtFatalMsg: %1").arg(text));
    Log::FlushLogMessages();
    std::exit(1);
}

void WriteCachedQtMessages()
{
    QMutexLocker lock(&HandlerMutex());
    if (Cache().isEmpty()) {
        return;
    }
    LogInfo(
        QStringLiteral("QtMessageHandler: the following messages from Qt were captured earlier and saved:"));
    const QMessageLogContext context;
    for (const auto& message : std::as_const(Cache())) {
        LogQtMessage(message.first, context, message.second);
    }
    LogInfo(QStringLiteral("QtMessageHandler: end of cached messages"));
    Cache().clear();
}

QList<QPair<QtMsgType, QString>> GetCachedQtMessages()
{
    QMutexLocker lock(&HandlerMutex());
    return Cache();
}

void SetExitOnCritical(bool on)
{
    exitOnCritical = on;
}

} // namespace BramoInstaller::Core::Utils
