#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace BramoInstaller::Platform {

/// A shell shortcut in its Linux form: a freedesktop Desktop Entry of type Application.
struct DesktopEntry
{
    QString name;
    /// The program and its arguments, each quoted into "Exec" as the format asks.
    QString program;
    QStringList arguments;
    /// "Path"; left out when empty, as are the icon and the comment.
    QString workingDirectory;
    QString icon;
    QString comment;
};

/// The file's text, with every value escaped so that a launcher gets back exactly the given texts.
QByteArray DesktopEntryText(const DesktopEntry& entry);

/// Writes the entry as a whole (readable by everyone, as menus are) in place of whatever is at path.
bool WriteDesktopEntry(const QString& path, const DesktopEntry& entry);

/// The file name ending of shortcuts on this system.
QString DesktopEntrySuffix();

/// The menu or desktop folder that holds the folder: the deepest of the machine's and the user's
/// applications, autostart, start-menu and desktop folders that contains it (or is it). Empty when none
/// does. Pruning empty folders after a removal stops there, so no menu root is ever removed.
QString ShortcutRootOf(const QString& folder);

/// Tells the desktop that the shortcuts below root changed: update-desktop-database over an applications
/// folder when that program exists, else nothing. With no entry left below root, its "mimeinfo.cache"
/// is removed instead.
void NotifyShortcutsChanged(const QString& root);

} // namespace BramoInstaller::Platform
