#include "core/utils/StringListFile.h"

#include "core/exception/ArgumentException.h"
#include "core/exception/FileNotFoundException.h"
#include "core/exception/IOException.h"
#include "core/log/Log.h"

#include <QFile>
#include <QTextStream>

namespace BramoInstaller::Core::Utils {

void LoadFromFile(QList<QString>& list, const QString& path)
{
    const QString function = QStringLiteral("LoadFromFile");
    if (path.isEmpty()) {
        throw ArgumentException(QStringLiteral("%1: file path is not provided (empty).").arg(function));
    }
    if (!QFile::exists(path)) {
        throw IO::FileNotFoundException(QStringLiteral("%1: File does not exist.").arg(function), path);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw IO::IOException(QStringLiteral("%1: unable to open %2 for reading.").arg(function, path));
    }
    QTextStream stream(&file);
    QString line;
    while (stream.readLineInto(&line)) {
        if (!line.isEmpty()) {
            list.append(line);
        }
    }
}

void SaveToFile(const QList<QString>& list, const QString& path)
{
    const QString function = QStringLiteral("SaveToFile");
    if (list.isEmpty()) {
        LogWarning(QStringLiteral("%1: string list is empty. Nothing to save to %2.").arg(function, path));
        return;
    }
    if (QFile::exists(path)) {
        LogWarning(QStringLiteral("%1: %2 exists. Will be overwritten.").arg(function, path));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        throw IO::IOException(QStringLiteral("Unable to open file %1 for writing.").arg(path));
    }
    QTextStream stream(&file);
    for (const QString& entry : list) {
        stream << entry << "\n";
    }
    stream.flush();
    file.close();
}

} // namespace BramoInstaller::Core::Utils
