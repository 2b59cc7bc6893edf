#include "packagemanager/sequence/ShortcutStep.h"

#include "core/exception/ShortcutStepException.h"
#include "core/instances/PackageManagerInstance.h"
#include "core/log/Log.h"
#include "core/manifest/SharedManifest.h"
#include "core/manifest/Shortcut.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/DesktopEntry.h"
#include "core/utils/FileCopy.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/FileRemover.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"
#include "core/utils/ShellLink.h"
#include "packagemanager/DataManager.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace BramoInstaller::PackageManager::Sequence {

namespace {

const QString Tag = QStringLiteral("<Shortcut> ");

// The manifest header with public setters, to name a package in a shortcut reference.
class PackageReference : public DataModel::Manifest
{
public:
    using Manifest::SetId;
    using Manifest::SetLanguage;
    using Manifest::SetType;
    using Manifest::SetVersion;
};

QString CommonApplicationData(DataManager* data, bool checked)
{
    const QString name = QStringLiteral("[CommonApplicationData]");
    if (!checked) {
        return data->GetGlobalVariables()->ResolveAllNamesUnchecked(name);
    }
    bool resolved = false;
    const QString value = data->GetGlobalVariables()->ResolveAllNames(name, resolved);
    return resolved ? value : QString();
}

bool Lists(const DataModel::ShortcutReference& reference, const QString& id, const QString& version)
{
    const QList<DataModel::Manifest> packages = reference.GetPackages();
    return std::any_of(packages.cbegin(), packages.cend(), [&](const DataModel::Manifest& package) {
        return package.GetId() == id && package.GetVersion().ToString() == version;
    });
}

// A text that joined to a folder names an entry of that very folder, not one above or below it.
bool IsSingleName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QLatin1Char('/'));
}

bool LinkExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString ShortcutStep::GetKey(const DataModel::Shortcut& shortcut) const
{
    const auto instance = data->GetInstance();
    if (!instance || instance->IsDefaultInstance()) {
        return shortcut.GetId();
    }
    return shortcut.GetId() + QLatin1Char('-') + instance->GetId();
}

bool ShortcutStep::GetLinkPath(const DataModel::Shortcut& shortcut, QString& linkPath) const
{
    const DataModel::LocalizedConfig config = shortcut.GetCurrentLocalizedConfig();
    QString fileName = config.GetTitle();
    if (fileName.contains(QLatin1Char('/'))) {
        return false;
    }
    const auto instance = data->GetInstance();
    if (instance && !instance->IsDefaultInstance()) {
        fileName += QStringLiteral(" (") + instance->GetId() + QLatin1Char(')');
    }
    fileName += Platform::DesktopEntrySuffix();
    bool resolved = false;
    const QString folder = data->GetPackageVariables()->ResolveAllNames(config.GetDirectory(), resolved);
    if (!resolved) {
        return false;
    }
    linkPath = QDir::toNativeSeparators(Core::Utils::CombinePaths(folder, fileName));
    return true;
}

QList<DataModel::ShortcutReference>& ShortcutStep::References() const
{
    const auto shared = data->GetSharedManifest();
    if (!shared) {
        throw Core::ShortcutStepException(QStringLiteral("The shared manifest is not loaded."));
    }
    return shared->GetShortcutsByReference();
}

DataModel::Manifest ShortcutStep::GetPackageReference() const
{
    const auto manifest = data->GetUnifiedPackageManifest();
    PackageReference reference;
    reference.SetId(manifest->GetId());
    reference.SetVersion(manifest->GetVersion().ToString());
    reference.SetType(manifest->GetType());
    if (!manifest->GetLanguage().isEmpty()) {
        reference.SetLanguage(manifest->GetLanguage());
    }
    return reference;
}

void ShortcutStep::Fail(const QString& message) const
{
    if (!data->IsIgnoreErrors()) {
        throw Core::ShortcutStepException(message);
    }
    Core::LogError(message);
}

QString ShortcutStep::GetIconCacheFolder(const QString& key) const
{
    const QString root = CommonApplicationData(data, true);
    // The folder is removed as a whole with the key's last reference, so it must be the key's own.
    if (root.isEmpty() || !IsSingleName(key)) {
        return QString();
    }
    return QDir::toNativeSeparators(Core::Utils::CombinePaths(
        root, QStringLiteral("Bramo"), QStringLiteral("icons"), QStringLiteral("Shortcuts"), key));
}

QString ShortcutStep::CacheShortcutIcon(const QString& iconFile, const QString& key)
{
    bool resolved = false;
    const QString icon = data->GetPackageVariables()->ResolveAllNames(iconFile, resolved);
    if (!resolved || icon.isEmpty()) {
        return QString();
    }
    const QString folder = GetIconCacheFolder(key);
    if (folder.isEmpty()) {
        return QString();
    }
    if (Core::Utils::IsPathMaliciousRecursive(folder) ||
        !Core::Utils::CreateProtectedDirectory(folder, false)) {
        Core::LogWarning(Tag + QStringLiteral("Cannot create directory for shortcut icon: '%1'").arg(folder));
        return QString();
    }
    const QString cached =
        QDir::toNativeSeparators(Core::Utils::CombinePaths(folder, QFileInfo(icon).fileName()));
    Core::Utils::CopyFileQ(icon, cached, true);
    Core::LogInfo(Tag + QStringLiteral("Copied icon from '%1' to '%2'").arg(icon, cached));
    return cached;
}

void ShortcutStep::DropReference(const QString& key, const QString& linkPath)
{
    QList<DataModel::ShortcutReference>& references = References();
    references.erase(std::remove_if(references.begin(), references.end(),
                                    [&](const DataModel::ShortcutReference& reference) {
                                        return reference.GetId() == key && reference.GetPath() == linkPath;
                                    }),
                     references.end());
    const bool keyRemains = std::any_of(
        references.cbegin(), references.cend(),
        [&key](const DataModel::ShortcutReference& reference) { return reference.GetId() == key; });
    const QString iconFolder = GetIconCacheFolder(key);
    if (!keyRemains && !iconFolder.isEmpty() && QFileInfo::exists(iconFolder)) {
        Core::Utils::FileRemover(iconFolder, {}, 1).Remove();
    }
}

void ShortcutStep::RemoveShortcuts()
{
    const auto manifest = data->GetUnifiedPackageManifest();
    for (const DataModel::Shortcut& shortcut : manifest->GetShortcuts()) {
        if (!RemoveShortcut(shortcut)) {
            return;
        }
    }
    const QString root = CommonApplicationData(data, false);
    const QString bramo = Core::Utils::CombinePaths(root, QStringLiteral("Bramo"));
    if (!root.isEmpty() && QFileInfo(bramo).isDir()) {
        Core::Utils::RemoveEmptyDirectoriesDown(bramo);
    }
}

bool ShortcutStep::RemoveShortcut(const DataModel::Shortcut& shortcut)
{
    const QString key = GetKey(shortcut);
    QString linkPath;
    if (!GetLinkPath(shortcut, linkPath)) {
        Fail(QStringLiteral("Failed to resolve path to directory for shortcut."));
        return false;
    }
    const auto manifest = data->GetUnifiedPackageManifest();
    const QString id = manifest->GetId();
    const QString version = manifest->GetVersion().ToString();
    QList<DataModel::ShortcutReference>& references = References();
    const auto reference = std::find_if(references.begin(), references.end(), [&](const auto& entry) {
        return entry.GetId() == key && entry.GetPath() == linkPath;
    });
    if (!LinkExists(linkPath)) {
        Core::LogWarning(Tag + QStringLiteral("Shortcut '%1' doesn't exists").arg(linkPath));
        // A reference is kept only while its file exists: a shortcut deleted by hand leaves none behind.
        if (reference != references.end() && Lists(*reference, id, version)) {
            DropReference(key, linkPath);
        }
        return true;
    }
    if (reference == references.end()) {
        Core::LogInfo(
            Tag +
            QStringLiteral("No shortcut found in shared manifest. Removing shortcut '%1'").arg(linkPath));
    } else if (!Lists(*reference, id, version)) {
        Core::LogWarning(Tag +
                         QStringLiteral("Shortcut '%1' does not contain information about package (id: '%2', "
                                        "version: '%3'). Skip removing.")
                             .arg(reference->GetId(), id, version));
        return true;
    } else {
        reference->RemovePackage(id, version);
        if (!reference->GetPackages().isEmpty()) {
            Core::LogWarning(Tag + QStringLiteral("Shortcut '%1' depends on other packages. Skip removing.")
                                       .arg(reference->GetId()));
            return true;
        }
        Core::LogInfo(
            Tag +
            QStringLiteral("Shortcut does not include any packages. Removing shortcut '%1'").arg(linkPath));
    }
    if (!Core::Utils::RemoveShellLink(linkPath)) {
        Core::LogWarning(Tag + QStringLiteral("Cannot remove shortcut '%1'").arg(key));
    }
    DropReference(key, linkPath);
    return true;
}

} // namespace BramoInstaller::PackageManager::Sequence
