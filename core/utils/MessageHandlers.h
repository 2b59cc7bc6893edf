#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

namespace BramoInstaller::Core::Utils {

/// Installs a Qt message handler that only caches each message, so nothing Qt says before a log file is
/// open is lost, and switches exit-on-critical off. The core library calls it at start-up.
void InstallCachingMessageHandler();

/// The Qt message handler that every successful Log::OpenLogFile installs: writes Qt messages into the
/// main log; a fatal message ends the process with exit code 1.
void WriteQtMessageToLog(QtMsgType type, const QMessageLogContext& context, const QString& text);

/// The messages cached so far, in arrival order.
QList<QPair<QtMsgType, QString>> GetCachedQtMessages();

/// Writes the cached messages into the main log (as the logging handler would) and empties the cache.
void WriteCachedQtMessagesToLog();

void SetExitOnCritical(bool on);
bool IsExitOnCritical();

} // namespace BramoInstaller::Core::Utils
