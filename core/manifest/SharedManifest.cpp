/*
 * Keeps shortcut references unique by id and path, and lets one go only once its own package list
 * is empty.
 */
#include "core/manifest/SharedManifest.h"

#include "core/log/Log.h"

#include <algorithm>

namespace BramoInstaller::DataModel {

SharedManifest::SharedManifest()
{
    Manifest::SetType(ManifestType::SharedManifest);
}

// The packages of a dropped duplicate are not merged into the kept entry; they have to be added to
// that entry through GetShortcutsByReference.
void SharedManifest::PushBackShortcut(const ShortcutReference& reference)
{
    for (const ShortcutReference& known : shortcuts) {
        if (known.GetId() == reference.GetId() && known.GetPath() == reference.GetPath()) {
            Core::LogWarning(
                QStringLiteral("<SharedManifest::PushBackShortcut>. SharedManifest [%1] already has "
                               "Shortcut [%2]")
                    .arg(GetId(), reference.GetId()));
            return;
        }
    }
    shortcuts.append(reference);
}

void SharedManifest::RemoveShortcut(const QString& shortcutId, const QString& path)
{
    shortcuts.erase(std::remove_if(shortcuts.begin(), shortcuts.end(),
                                   [&](const ShortcutReference& reference) {
                                       // With packages A and B recorded, taking out A leaves the
                                       // entry here; only after ShortcutReference::RemovePackage
                                       // has taken out B as well does this test match.
                                       return reference.GetId() == shortcutId &&
                                              reference.GetPath() == path &&
                                              reference.GetPackages().isEmpty();
                                   }),
                    shortcuts.end());
}

} // namespace BramoInstaller::DataModel
