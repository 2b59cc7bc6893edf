#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// The lines of a text file without line ends; empty when it cannot be read.
QStringList ReadLines(const QString& path);
/// The entries of a file that ends each with the separator ("/proc/PID/cmdline" with '\0').
QStringList ReadEntries(const QString& path, QChar separator);
/// The JSON object of a file; empty when it cannot be read.
QJsonObject ReadJsonFile(const QString& path);

/// Writes bytes to a file, creating its folder; fails the calling test when that is impossible.
void WriteFile(const QString& path, const QByteArray& content);

} // namespace BramoInstaller::TestSupport
