#pragma once

#include "core/manifest/Manifest.h"
#include "packagemanager/sequence/BaseSequenceStep.h"

#include <QString>

namespace BramoInstaller::DataModel {
class Shortcut;
class ShortcutReference;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::PackageManager::Sequence {

/// What the shortcut steps share: where a shortcut of the package lies, its icon cache, and the removal of
/// the package's shortcuts with their references in the shared manifest. A shortcut file goes only with
/// the last package that references it.
class ShortcutStep : public BaseSequenceStep
{
public:
    using BaseSequenceStep::BaseSequenceStep;

protected:
    /// The shortcut's id, with "-" and the instance id behind it for a non-default instance: the id of its
    /// reference and the name of its icon cache folder.
    QString GetKey(const DataModel::Shortcut& shortcut) const;
    /// The shortcut's file in its resolved folder; false when the folder cannot be resolved or the title
    /// would name another folder.
    bool GetLinkPath(const DataModel::Shortcut& shortcut, QString& linkPath) const;
    /// The shortcut references of the instance; throws ShortcutStepException when the shared manifest is
    /// not loaded.
    QList<DataModel::ShortcutReference>& References() const;
    /// The package as a shortcut reference names it.
    DataModel::Manifest GetPackageReference() const;
    /// The ignore-errors rule: throws ShortcutStepException with the message, or logs it when errors are
    /// ignored (the caller then ends its work).
    void Fail(const QString& message) const;
    /// Drops the reference of key and path from the shared manifest, and the key's icon cache folder when no
    /// reference of the key remains.
    void DropReference(const QString& key, const QString& linkPath);

    /// Removes the package's shortcuts that no other package holds, then the empty icon cache folders.
    void RemoveShortcuts();
    /// Copies the icon into the key's cache folder; its path, or the empty text when there is no icon or
    /// no folder for it. A missing or uncopyable icon throws IO::FileNotFoundException or IO::IOException.
    QString CacheShortcutIcon(const QString& iconFile, const QString& key);
    /// "<CommonApplicationData>/Bramo/icons/Shortcuts/<key>"; empty when the variable is not known or the
    /// key is no folder name.
    QString GetIconCacheFolder(const QString& key) const;

private:
    /// Removes one shortcut of the package; false when the removal has to end (ignored failure).
    bool RemoveShortcut(const DataModel::Shortcut& shortcut);
};

} // namespace BramoInstaller::PackageManager::Sequence
