#include "tests/support/NewestLog.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::TestSupport {

QString NewestLogPath(const QString& folder, const QString& prefix)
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
        if (newest.isEmpty() || modified > newestTime) {
            newest = path;
            newestTime = modified;
        }
    }
    return newest;
}

QString NewestLogText(const QString& folder, const QString& prefix)
{
    const QString newest = NewestLogPath(folder, prefix);
    QFile file(newest);
    if (newest.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace BramoInstaller::TestSupport
