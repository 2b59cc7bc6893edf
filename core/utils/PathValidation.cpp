#include "core/utils/PathValidation.h"

#include "core/log/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace BramoInstaller::Core::Utils {

bool IsPathMalicious(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat linkInfo
    {
    };
    if (::lstat(encoded.constData(), &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode)) {
        return false;
    }
    // stat follows the whole chain: a missing target, a refused one and a loop all fail here.
    struct stat targetInfo
    {
    };
    return ::stat(encoded.constData(), &targetInfo) != 0;
}

bool IsPathMaliciousRecursive(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    QString current = QDir::cleanPath(QDir::fromNativeSeparators(path));
    while (!current.isEmpty()) {
        if (IsPathMalicious(current)) {
            LogWarning(QStringLiteral("IsPathMaliciousRecursive: %1 is malicious").arg(path));
            return true;
        }
        const QString parent = QFileInfo(current).path();
        if (parent == current || parent == QLatin1String(".")) {
            break;
        }
        current = parent;
    }
    return false;
}

} // namespace BramoInstaller::Core::Utils
