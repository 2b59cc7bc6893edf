#include "tests/support/NewestLog.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::TestSupport {

namespace {

bool Contains(const QString& path, const QString& text)
{
    QFile file(path);
    return text.isEmpty() ||
           (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text));
}

} // namespace

QString NewestLogPath(const QString& folder, const QString& prefix, const QString& containing)
{
    QString newest;
    QDateTime newestTime;
    QDirIterator it(folder, QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = it.fileName();
        if (!it.fileInfo().isFile() || !name.startsWith(prefix) || !name.endsWith(QStringLiteral(".log"))) {
            continue;
        }
        const QDateTime modified = it.fileInfo().lastModified();
        if ((newest.isEmpty() || modified > newestTime) && Contains(path, containing)) {
            newest = path;
            newestTime = modified;
        }
    }
    return newest;
}

QString NewestLogText(const QString& folder, const QString& prefix, const QString& containing)
{
    const QString newest = NewestLogPath(folder, prefix, containing);
    QFile file(newest);
    if (newest.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace BramoInstaller::TestSupport
