/*
 * Maintains the packages that hold one shortcut, identified by id and parsed version;
 * SharedManifest::RemoveShortcut drops the reference only when this list is empty.
 */
#include "core/manifest/ShortcutReference.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"

#include <algorithm>

namespace BramoInstaller::DataModel {

void ShortcutReference::PushBackPackage(const Manifest& package)
{
    for (const Manifest& known : packages) {
        // The same id with another version is a separate entry, so two versions of a package each
        // hold the shortcut until both are removed.
        if (known.GetId() == package.GetId() && known.GetVersion() == package.GetVersion()) {
            Core::LogWarning(
                QStringLiteral("<SharedManifest::PushBackPackage>. Shortcut [%1] already has Package [%2]")
                    .arg(id, package.GetId()));
            return;
        }
    }
    packages.append(package);
}

void ShortcutReference::RemovePackage(const QString& packageId, const QString& version)
{
    // Parsed once, ahead of the scan, so that each comparison is between versions and not between
    // texts.
    Core::Version requested;
    try {
        requested = Core::Version(version);
    } catch (const Core::CoreException&) {
        return; // no recorded package can carry a version that does not parse
    }
    packages.erase(std::remove_if(packages.begin(), packages.end(),
                                  [&](const Manifest& package) {
                                      return package.GetId() == packageId &&
                                             package.GetVersion() == requested;
                                  }),
                   packages.end());
}

} // namespace BramoInstaller::DataModel
