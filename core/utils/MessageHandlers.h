#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace BramoInstaller::Core::Utils {

/// Installs CacheQtMessage as Qt's message handler, so nothing Qt says before a log file is open is
/// lost, and switches exit-on-critical off. The core library calls it while it loads.
void InstallCachingMessageHandler();

/// Keeps one Qt message in the process-wide cache.
void CacheQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);

/// The message handler every successful Log::OpenLogFile installs: writes the message into the main log.
/// A fatal message, and a critical one while exit-on-critical is on, ends the process with exit code 1.
void LogQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text);

/// Writes the cached messages into the main log between two marker lines and empties the cache.
void WriteCachedQtMessages();

/// The messages cached so far, in arrival order.
QList<QPair<QtMsgType, QString>> GetCachedQtMessages();

void SetExitOnCritical(bool on);

} // namespace BramoInstaller::Core::Utils
