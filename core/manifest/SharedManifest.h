#pragma once

#include "core/manifest/Manifest.h"
#include "core/manifest/ShortcutReference.h"

#include <QList>

namespace BramoInstaller::DataModel {

/// The package-manager engine's record of the shortcuts installed packages share: a shortcut reference
/// stays while any package references it.
class SharedManifest : public Manifest
{
public:
    SharedManifest();

    ManifestType GetType() const { return Manifest::GetType(); }
    QList<ShortcutReference> GetShortcuts() const { return shortcuts; }
    QList<ShortcutReference>& GetShortcutsByReference() { return shortcuts; }

    void SetType(const ManifestType& type) { Manifest::SetType(type); }
    /// A reference of the same id and path is kept once, with a warning.
    void PushBackShortcut(const ShortcutReference& reference);
    /// Drops the references of that id and path that no package references any more.
    void RemoveShortcut(const QString& shortcutId, const QString& path);

private:
    QList<ShortcutReference> shortcuts;
};

} // namespace BramoInstaller::DataModel
