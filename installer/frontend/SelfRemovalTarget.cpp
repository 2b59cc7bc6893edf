#include "installer/frontend/SelfRemovalTarget.h"

#include "core/platform/SystemRoots.h"
#include "core/utils/FileSignature.h"
#include "core/utils/ProtectedDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace BramoInstaller::InstallClient {

namespace {

// The real location of a path whose last part may be a link: links above it are followed, the last part
// is kept, so a link is judged by where it lies rather than by what it points to.
QString RealLocation(const QString& path)
{
    const QFileInfo info(QDir::cleanPath(path));
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (parent.isEmpty()) {
        return QString();
    }
    return QDir::cleanPath(parent + QLatin1Char('/') + info.fileName());
}

bool IsBelow(const QString& path, const QString& folder)
{
    return folder == QStringLiteral("/") ? path.size() > 1 : path.startsWith(folder + QLatin1Char('/'));
}

QString Canonical(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

QStringList ProtectedFolders()
{
    QStringList folders = Core::Utils::SystemFolders();
    folders << Canonical(QDir::homePath()) << QStringLiteral("/home");
    for (const auto location : {QStandardPaths::HomeLocation, QStandardPaths::DesktopLocation,
                                QStandardPaths::DocumentsLocation, QStandardPaths::DownloadLocation,
                                QStandardPaths::GenericDataLocation, QStandardPaths::GenericConfigLocation,
                                QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty()) {
            folders << Canonical(folder);
        }
    }
    return folders;
}

// The program folders must still be what the engine named: a folder that holds the program's manifest
// with a signature that verifies.
const char* RequiredManifest(const QString& name)
{
    if (name == QStringLiteral("installerLocation")) {
        return "installer.json";
    }
    if (name == QStringLiteral("packageManagerLocation")) {
        return "packagemanager.json";
    }
    return nullptr;
}

} // namespace

QString RefuseSelfRemovalTarget(const QString& name, const QString& path, const QString& ownFolder)
{
    static const QStringList KnownNames = {
        QStringLiteral("applicationCacheLocation"),
        QStringLiteral("installerCacheLocation"),
        QStringLiteral("installerLocation"),
        QStringLiteral("instancesLocation"),
        QStringLiteral("packageManagerDataBaseLocation"),
        QStringLiteral("packageManagerLocation"),
        QStringLiteral("packageManagerSharedManifestLocation"),
        QStringLiteral("workingDirectory"),
    };
    if (!KnownNames.contains(name)) {
        return QStringLiteral("'%1' is not a location the installer removes").arg(name);
    }
    if (path.isEmpty() || QDir::isRelativePath(path)) {
        return QStringLiteral("the path is not absolute");
    }
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        return QStringLiteral("the path does not exist");
    }
    const QString location = RealLocation(path);
    if (location.isEmpty() || location == QStringLiteral("/")) {
        return QStringLiteral("the path is the file-system root or cannot be resolved");
    }
    for (const QString& folder : ProtectedFolders()) {
        if (location == folder || IsBelow(folder, location)) {
            return QStringLiteral("the path is or holds a system or home folder ('%1')").arg(folder);
        }
    }
    const QString own = Canonical(ownFolder);
    if (name == QStringLiteral("workingDirectory")) {
        return location == own ? QString()
                               : QStringLiteral("the working directory is not this program's folder");
    }
    const QString root = Canonical(Platform::SystemRoots::Root().isEmpty() ? QStringLiteral("/")
                                                                           : Platform::SystemRoots::Root());
    if (!IsBelow(location, root)) {
        return QStringLiteral("the path lies outside the system root '%1'").arg(root);
    }
    if (const char* manifest = RequiredManifest(name)) {
        const QString file = location + QLatin1Char('/') + QLatin1String(manifest);
        if (!QFileInfo(location).isDir() || !QFileInfo::exists(file) ||
            !Core::Utils::VerifyFileSignature(file)) {
            return QStringLiteral("the folder holds no signed %1").arg(QLatin1String(manifest));
        }
    }
    return QString();
}

} // namespace BramoInstaller::InstallClient
