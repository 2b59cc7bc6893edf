/*
 * Explains a refused database path by running checks in a fixed order and returning the first that
 * fails: empty path, refused link, an ancestor that is no folder, missing access rights. What is
 * left is told apart by whether part of the folder is missing. It only inspects the file system
 * and creates nothing.
 */
#include "installer/operations/DatabaseLocationProblem.h"

#include "core/utils/PathValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace BramoInstaller::InstallClient {

namespace {

// The first link on the path, from the deepest up, that IsPathMalicious refuses, with what is wrong with it.
QString RefusedLink(const QString& path)
{
    // Each round jumps to the nearest link and goes on with that link's parent, so an accepted
    // link does not hide a refused one above it.
    for (QString current = QDir::cleanPath(QDir::fromNativeSeparators(path)); !current.isEmpty();) {
        const QString link =
            QDir::cleanPath(QDir::fromNativeSeparators(Core::Utils::GetNearestLink(current)));
        if (link.isEmpty() || link == QStringLiteral(".")) {
            return QString();
        }
        if (Core::Utils::IsPathMalicious(link)) {
            const QFileInfo info(link);
            const QString target = info.symLinkTarget();
            // exists() follows links, so it is false for a dangling or circular one. This comes
            // first because canonicalFilePath() is empty for such a link.
            if (!info.exists()) {
                return QStringLiteral("the link '%1' on its path leads to '%2', which does not exist or "
                                      "leads on in a circle of links")
                    .arg(link, target);
            }
            return QStringLiteral("the link '%1' on its path leads out of the system root, to '%2'")
                .arg(link, info.canonicalFilePath());
        }
        // The root is its own parent; the empty string then ends the loop.
        const QString parent = QFileInfo(link).path();
        current = parent == link ? QString() : parent;
    }
    return QString();
}

// Call it straight after the failing system call, since later calls may overwrite errno.
QString SystemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString DatabaseLocationProblem(const QString& databaseFile)
{
    if (databaseFile.isEmpty()) {
        return QStringLiteral("its location cannot be resolved");
    }
    const QString refused = RefusedLink(databaseFile);
    if (!refused.isEmpty()) {
        return refused;
    }
    // The deepest part of the folder that exists, and the part below it that would have to be made.
    const QString folder = QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(databaseFile))).path();
    QString existing = folder;
    QString missing;
    // With only /a present and the folder /a/b/c, the loop ends with existing = /a and missing =
    // /a/b, the topmost folder that would have to be made.
    while (!QFileInfo::exists(existing)) {
        missing = existing;
        const QString parent = QFileInfo(existing).path();
        if (parent == existing) {
            break;
        }
        existing = parent;
    }
    // Also catches a plain file in the middle of the path, since the walk up stops at whatever
    // exists.
    if (!QFileInfo(existing).isDir()) {
        return QStringLiteral("'%1' is not a folder").arg(existing);
    }
    const QByteArray encoded = QFile::encodeName(existing);
    // Making an entry in a folder takes both write and search permission. access() judges by the
    // real user id, not the effective one.
    if (::access(encoded.constData(), W_OK | X_OK) != 0) {
        return QStringLiteral("the folder '%1' cannot be written: %2").arg(existing, SystemReason());
    }
    // Reached by elimination: no link was refused and the existing folder is writable.
    if (missing.isEmpty()) {
        return QStringLiteral("the folder '%1' cannot be protected against other users' changes").arg(folder);
    }
    return QStringLiteral("the folder '%1' cannot be made").arg(missing);
}

} // namespace BramoInstaller::InstallClient
