#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::Utils {

/// Writes a shortcut at linkPath (a desktop entry named after the file) that starts target with the
/// arguments in workingDirectory, shown with the icon and the description; empty values are left out. A
/// missing folder is created with the protective rules, and removed again (with the empty folders above
/// it, up to the menu root) when the shortcut cannot be written. An existing folder is used as it is.
bool CreateShellLink(const QString& target, const QStringList& arguments, const QString& description,
                     const QString& iconPath, const QString& workingDirectory, const QString& linkPath);

/// Deletes the shortcut (a missing one is only logged), then its folder and the empty folders above it up
/// to, never including, the menu root, and tells the desktop. False, with the reason logged, when the file
/// stays.
bool RemoveShellLink(const QString& linkPath);

} // namespace BramoInstaller::Core::Utils
