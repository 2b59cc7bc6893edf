/*
 * Reads and writes small test files; reading turns a file that cannot be opened into an empty
 * result, while writing reports it as a test failure.
 */
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

QStringList ReadLines(const QString& path)
{
    return ReadEntries(path, QLatin1Char('\n'));
}

QJsonObject ReadJsonFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

QStringList ReadEntries(const QString& path, QChar separator)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList entries = QString::fromUtf8(file.readAll()).split(separator);
    // A closing separator ends the last entry and does not start another: "a\nb\n" gives two
    // entries, "a\n\n" gives "a" and an empty one, and an empty file gives none.
    if (!entries.isEmpty() && entries.last().isEmpty()) {
        entries.removeLast();
    }
    return entries;
}

void WriteFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT macros need a void function and leave only this one, so the caller continues after a
    // failed write.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

} // namespace BramoInstaller::TestSupport
