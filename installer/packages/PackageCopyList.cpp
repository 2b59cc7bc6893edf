/*
 * Collects pairs of source and target for copying a package while keeping its folder layout. Add
 * and TargetOf share one mapping: the source's relative path below the package folder, or else
 * below the received-files folder, is put under the target. AddComponent feeds Add with one
 * component's files; the copying itself is left to the caller.
 */
#include "installer/packages/PackageCopyList.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::InstallClient {

namespace {

// canonicalFilePath is empty for a path that does not exist, so a missing folder falls back to its
// cleaned absolute path.
QString Canonical(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

// The folder is made canonical, the file name kept: a link in the package is copied as the file it names, at
// the link's own place.
QString CanonicalFolderOf(const QString& source)
{
    const QFileInfo info(source);
    return QDir(Canonical(info.absolutePath())).filePath(info.fileName());
}

} // namespace

PackageCopyList::PackageCopyList(const QString& packageFolder, const QString& target,
                                 const QString& receivedFilesFolder)
    : packageFolder(Canonical(packageFolder)),
      receivedFilesFolder(receivedFilesFolder.isEmpty() ? QString() : Canonical(receivedFilesFolder)),
      target(Canonical(target))
{
}

// With package folder "/pkg", "/pkg/a/m.json" gives "a/m.json"; a file below neither folder gives
// an empty string.
QString PackageCopyList::RelativePath(const QString& absolute) const
{
    for (const QString& folder : {packageFolder, receivedFilesFolder}) {
        if (folder.isEmpty()) {
            continue;
        }
        const QString relative = QDir(folder).relativeFilePath(absolute);
        if (!relative.startsWith(QLatin1String("../")) && relative != QLatin1String("..") &&
            !QDir::isAbsolutePath(relative)) {
            return relative;
        }
    }
    return QString();
}

// The warning keeps the caller's spelling of the source, while the pair holds the resolved one.
void PackageCopyList::Add(const QString& source)
{
    const QString absolute = CanonicalFolderOf(source);
    const QString relative = RelativePath(absolute);
    if (relative.isEmpty()) {
        Core::LogWarning(QStringLiteral("'%1' is not copied: it lies outside the package folder '%2'.")
                             .arg(source, packageFolder));
        return;
    }
    pairs.append({absolute, Core::Utils::CombinePaths(target, relative)});
}

QString PackageCopyList::TargetOf(const QString& source) const
{
    const QString relative = RelativePath(CanonicalFolderOf(source));
    return relative.isEmpty() ? QString() : Core::Utils::CombinePaths(target, relative);
}

void PackageCopyList::AddComponent(ComponentNode* node)
{
    const QString manifestPath = node->GetManifestPath();
    try {
        Core::LogInfo(QStringLiteral("Search for payloads in '%1' for caching.").arg(manifestPath));
        // Fetched before the first Add, so a component whose manifest fails to load leaves no pair
        // behind.
        const DataModel::UnifiedPackageManifest* manifest = node->GetSignedManifest();
        Add(manifestPath);
        Add(Core::Utils::GetSignatureFilePath(manifestPath));
        Core::LogInfo(QStringLiteral("Package payloads location: '%1'.").arg(node->GetPath()));
        for (const DataModel::Payload& payload : manifest->GetPayloads()) {
            if (!payload.GetCache()) {
                continue;
            }
            const QString source =
                QFileInfo(Core::Utils::CombinePaths(node->GetPath(), payload.GetFileName()))
                    .absoluteFilePath();
            // A missing payload is just logged, whereas the manifest and signature above are added
            // without a check for existence.
            if (QFileInfo::exists(source)) {
                Add(source);
            } else {
                Core::LogWarning(
                    QStringLiteral("Payload '%1' cannot be cached, because the file does not exist.")
                        .arg(source));
            }
        }
    } catch (const Core::CoreException& failure) {
        // The failure ends here so that the remaining components can still be collected.
        Core::LogWarning(QStringLiteral("Skip caching component '%1' due to exception: %2")
                             .arg(manifestPath, failure.GetMessage()));
    }
}

} // namespace BramoInstaller::InstallClient
