/*
 * Decides whether a named path may be removed when the installer removes itself, and where a walk
 * up the folders has to end. OwnedSelfRemovalLocations reads the signed manifests into a map from
 * location name to paths; RefuseSelfRemovalTarget then judges one name and path against that map
 * and returns an empty string to accept or a reason to refuse. The map has to be built while the
 * manifests are still on disk, since locations missing from it are refused later.
 * SelfRemovalWalkEnd needs no map and shares only the list of protected folders. Nothing here
 * deletes anything.
 */
#include "installer/frontend/SelfRemovalTarget.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/InstallerManifest.h"
#include "core/manifest/PackageManagerManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/SystemRoots.h"
#include "core/utils/FileSignature.h"
#include "core/utils/ProtectedDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace BramoInstaller::InstallClient {

namespace {

// The real location of a path whose last part may be a link: links above it are followed, the last part
// is kept, so a link is judged by where it lies rather than by what it points to.
QString RealLocation(const QString& path)
{
    // cleanPath drops a trailing slash first; otherwise "/opt/app/" would have an empty file name
    // and its last part would be lost. If "/opt/link" points to "/data", "/opt/link/app" becomes
    // "/data/app", even when "app" is itself a link.
    const QFileInfo info(QDir::cleanPath(path));
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    // canonicalFilePath is empty when the parent does not exist; the empty result tells the caller
    // that the path cannot be resolved.
    if (parent.isEmpty()) {
        return QString();
    }
    // With the root as parent the joined text is "//name", which cleanPath reduces to "/name".
    return QDir::cleanPath(parent + QLatin1Char('/') + info.fileName());
}

// Strictly below: a folder is not below itself. The added slash keeps "/opt/ab" from counting as
// below "/opt/a". The root needs its own case because appending a slash would give "//", which no
// clean path starts with.
bool IsBelow(const QString& path, const QString& folder)
{
    return folder == QStringLiteral("/") ? path.size() > 1 : path.startsWith(folder + QLatin1Char('/'));
}

// Follows a link in the last part too, unlike RealLocation. A path that does not exist has no
// canonical form, so its cleaned text is used and can still be compared.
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
        // writableLocation returns an empty string when it cannot determine a location.
        if (!folder.isEmpty()) {
            folders << Canonical(folder);
        }
    }
    return folders;
}

// A missing or unreadable file gives the same empty result as an empty one, so a caller comparing
// two files must rule out empty contents first.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template <typename T> std::unique_ptr<T> LoadIfSigned(const QString& path)
{
    // The signature is checked before the file is parsed, so a manifest that fails it never
    // supplies a location.
    if (!QFileInfo::exists(path) || !Core::Utils::VerifyFileSignature(path)) {
        Core::LogWarning(
            QStringLiteral("<InstallExecutorSelfRemove> '%1' is missing or fails its signature.").arg(path));
        return nullptr;
    }
    try {
        return DataModel::LoadSignedManifest<T>(path);
    } catch (const Core::CoreException& exception) {
        Core::LogWarning(QStringLiteral("<InstallExecutorSelfRemove> '%1' cannot be read: %2")
                             .arg(path, exception.GetMessage()));
        return nullptr;
    }
}

// Each role's value of a location, resolved; a value with a name that does not resolve is left out.
QStringList Resolved(const DataModel::RoleDependentData<QString>& data,
                     MetaVariables::MetaVariablesManager& variables)
{
    QStringList paths;
    for (const QString& text : {data.GetPerMachine(), data.GetPerUser()}) {
        bool ok = false;
        const QString path = text.isEmpty() ? QString() : variables.ResolveAllNames(text, ok);
        // An empty text leaves ok false and is skipped. Comparing cleaned paths makes "/opt/x" and
        // "/opt/x/" one entry when both roles name the same folder.
        if (ok && !path.isEmpty() && !paths.contains(QDir::cleanPath(path))) {
            paths << QDir::cleanPath(path);
        }
    }
    return paths;
}

// The shared manifest's path is derived from the database's folder: a database "/var/lib/a/db"
// also yields "/var/lib/a/shared.json".
void AddDatabase(QMultiMap<QString, QString>& owned, const DataModel::PackageManagerManifest& manifest,
                 MetaVariables::MetaVariablesManager& variables)
{
    for (const QString& database : Resolved(manifest.GetDatabaseLocation(), variables)) {
        owned.insert(QStringLiteral("packageManagerDataBaseLocation"), database);
        owned.insert(QStringLiteral("packageManagerSharedManifestLocation"),
                     QFileInfo(database).absolutePath() + QStringLiteral("/shared.json"));
    }
}

bool IsOwned(const QMultiMap<QString, QString>& owned, const QString& name, const QString& location)
{
    // A QMultiMap is sorted by key, so the entries of one name are adjacent and the loop can stop
    // at the first other key.
    for (auto it = owned.constFind(name); it != owned.constEnd() && it.key() == name; ++it) {
        // Both forms are needed because the location may itself be a link. If the owned "/opt/a"
        // links to "/data/a", the cleaned form matches "/opt/a" and the canonical form matches
        // "/data/a".
        if (Canonical(it.value()) == location || QDir::cleanPath(it.value()) == location) {
            return true;
        }
    }
    return false;
}

// An instance's installer cache: "<cache>/instances/<instance>/<installer id>".
bool IsInstanceCache(const QMultiMap<QString, QString>& owned, const QString& location)
{
    // For "/c/instances/i1/id", two steps up give "/c/instances" and the last part is "id". That
    // instances folder must be an owned one, and "/c/id" must be an owned installer cache, so
    // another installer's id in the same instance does not match.
    const QFileInfo info(location);
    const QString instances = QFileInfo(QFileInfo(info.absolutePath()).absolutePath()).absoluteFilePath();
    const QString installerId = info.fileName();
    for (auto it = owned.constFind(QStringLiteral("instancesLocation"));
         it != owned.constEnd() && it.key() == QStringLiteral("instancesLocation"); ++it) {
        const QString cache = QFileInfo(it.value()).absolutePath() + QLatin1Char('/') + installerId;
        if ((Canonical(it.value()) == instances || QDir::cleanPath(it.value()) == instances) &&
            IsOwned(owned, QStringLiteral("installerCacheLocation"), Canonical(cache))) {
            return true;
        }
    }
    return false;
}

} // namespace

QMultiMap<QString, QString> OwnedSelfRemovalLocations(const QString& ownFolder,
                                                      MetaVariables::MetaVariablesManager& variables)
{
    QMultiMap<QString, QString> owned;
    const auto installer =
        LoadIfSigned<DataModel::InstallerManifest>(ownFolder + QStringLiteral("/installer.json"));
    // With an empty map, only "workingDirectory" and "installerLocation" can still be accepted, as
    // they are judged without it.
    if (!installer) {
        return owned;
    }
    for (const QString& cache : Resolved(installer->GetInstallerCacheLocation(), variables)) {
        owned.insert(QStringLiteral("installerCacheLocation"), cache + QLatin1Char('/') + installer->GetId());
        owned.insert(QStringLiteral("instancesLocation"),
                     cache + QLatin1Char('/') + Core::Constants::InstancesFolderName);
    }
    const QString applicationCache = variables.GetValue(Core::Constants::ApplicationCache, false).toString();
    if (!applicationCache.isEmpty()) {
        owned.insert(QStringLiteral("applicationCacheLocation"), QDir::cleanPath(applicationCache));
    }
    const QList<std::shared_ptr<DataModel::Manifest>> packages = installer->GetPackages();
    // The type test is what makes the static cast below valid; it must stay ahead of it.
    if (packages.isEmpty() || packages.first()->GetType() != DataModel::ManifestType::PackageManager) {
        return owned;
    }
    const auto entry = std::static_pointer_cast<DataModel::PackageManagerManifest>(packages.first());
    AddDatabase(owned, *entry, variables);
    for (const QString& folder : Resolved(entry->GetInstallationDirectory().GetPath(), variables)) {
        owned.insert(QStringLiteral("packageManagerLocation"), folder);
        // The installed package manager's own manifest may name other database locations than the
        // installer's entry does. The multimap keeps both sets.
        if (const auto mervik = LoadIfSigned<DataModel::PackageManagerManifest>(
                folder + QStringLiteral("/packagemanager.json"))) {
            AddDatabase(owned, *mervik, variables);
        }
    }
    return owned;
}

QString RefuseSelfRemovalTarget(const QString& name, const QString& path, const QString& ownFolder,
                                const QMultiMap<QString, QString>& owned)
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
    // exists() follows links and is false for a dangling one, so isSymLink lets such a link
    // through to the later checks.
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        return QStringLiteral("the path does not exist");
    }
    const QString location = RealLocation(path);
    if (location.isEmpty() || location == QStringLiteral("/")) {
        return QStringLiteral("the path is the file-system root or cannot be resolved");
    }
    for (const QString& folder : ProtectedFolders()) {
        // Refuses a protected folder and whatever contains one: "/home" is refused because it is
        // in the list, and any parent of the user's home because the home lies below it. A folder
        // inside a protected one passes here and is left to the later checks.
        if (location == folder || IsBelow(folder, location)) {
            return QStringLiteral("the path is or holds a system or home folder ('%1')").arg(folder);
        }
    }
    const QString own = Canonical(ownFolder);
    // Decided before the system root check, so this program's folder may lie outside that root.
    if (name == QStringLiteral("workingDirectory")) {
        return location == own ? QString()
                               : QStringLiteral("the working directory is not this program's folder");
    }
    const QString root = Canonical(Platform::SystemRoots::Root().isEmpty() ? QStringLiteral("/")
                                                                           : Platform::SystemRoots::Root());
    if (!IsBelow(location, root)) {
        return QStringLiteral("the path lies outside the system root '%1'").arg(root);
    }
    if (name == QStringLiteral("installerLocation")) {
        // The installed installer is the one this copy was made from: its folder holds the same signed
        // manifest.
        const QString manifest = location + QStringLiteral("/installer.json");
        const QByteArray ownManifest = Contents(own + QStringLiteral("/installer.json"));
        // Own contents must not be empty, or two unreadable manifests would compare as equal. The
        // comparison is byte for byte, so a signed manifest of another installer is refused.
        if (!QFileInfo(location).isDir() || !QFileInfo::exists(manifest) ||
            !Core::Utils::VerifyFileSignature(manifest) || ownManifest.isEmpty() ||
            Contents(manifest) != ownManifest) {
            return QStringLiteral("the folder holds no signed installer.json of this installer");
        }
        return QString();
    }
    if (!IsOwned(owned, name, location) &&
        !(name == QStringLiteral("installerCacheLocation") && IsInstanceCache(owned, location))) {
        return QStringLiteral("the signed manifests of this installer name no such %1").arg(name);
    }
    // The map shows only that the path is named in a manifest; this checks what the folder holds
    // now.
    if (name == QStringLiteral("packageManagerLocation")) {
        const QString manifest = location + QStringLiteral("/packagemanager.json");
        if (!QFileInfo(location).isDir() || !QFileInfo::exists(manifest) ||
            !Core::Utils::VerifyFileSignature(manifest)) {
            return QStringLiteral("the folder holds no signed packagemanager.json");
        }
    }
    return QString();
}

// Returns the deepest known folder that is the path or lies above it: "/opt/vendor/app" ends at
// "/opt" unless a deeper listed folder matches, and "/" remains when none does.
QString SelfRemovalWalkEnd(const QString& path)
{
    QStringList folders = ProtectedFolders();
    folders << Canonical(Platform::SystemRoots::Below(QString()));
    for (const char* standard : {"etc", "home", "opt", "tmp", "usr", "usr/share", "usr/share/applications",
                                 "var", "var/cache", "var/lib", "var/lock"}) {
        folders << Canonical(Platform::SystemRoots::Below(QString::fromLatin1(standard)));
    }
    const QString location = Canonical(path);
    QString end = QStringLiteral("/");
    for (const QString& folder : folders) {
        // All matches lie on the same path, so the longer text is the deeper folder.
        if ((location == folder || IsBelow(location, folder)) && folder.size() > end.size()) {
            end = folder;
        }
    }
    return end;
}

} // namespace BramoInstaller::InstallClient
