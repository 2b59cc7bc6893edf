#pragma once

#include <QHash>
#include <QString>

namespace BramoInstaller::Core::Archive {

/// Decides where an archive entry may be written so that nothing lands outside the folder that an
/// extraction targets: names that are absolute or climb with "..", symbolic links that point out of the
/// folder and hard links to files outside it are refused with a CoreException naming the entry.
class EntryPathGuard
{
public:
    /// The folder that names are resolved against; it must exist. Links in its own path are resolved
    /// once here, so that only links met below it count.
    explicit EntryPathGuard(const QString& folder);

    /// The entry name, cleaned, as a path below the folder; refused when absolute or climbing with "..".
    static QString RelativeName(const QString& entryName);
    /// The existing folder nearest to path, itself or an ancestor, with links resolved; empty when none.
    static QString NearestExistingFolder(const QString& path);
    /// The path relative to base; refused for the entry when it does not lie below base.
    static QString RelativeTo(const QString& entryName, const QString& path, const QString& base);
    /// A target that the caller chose: made absolute and clean, with the part that exists resolved.
    static QString ChosenTarget(const QString& path);
    /// Refuses a symbolic link at linkPath whose target would point outside root.
    static void CheckLinkTarget(const QString& entryName, const QString& linkPath, const QString& linkTarget,
                                const QString& root);
    /// Refuses, as a malformed package (MalformedPackageException), an entry whose name or link target holds
    /// a control character, and device files, FIFOs and sockets: no package needs them and they cannot be
    /// recorded or removed safely.
    static void CheckEntryForm(const QString& entryName, unsigned int fileType, const QString& linkTarget);
    /// Refuses a link that, with every link of the finished tree followed, ends outside root: links that
    /// each looked harmless when they were written can build an escape together.
    static void CheckFinalLink(const QString& entryName, const QString& linkPath, const QString& root);
    /// The path that a hard link entry links to: the place where this extraction wrote the named entry,
    /// else the name below the folder. Refused when that path lies, or is reached, outside the folder.
    QString HardlinkSource(const QString& entryName, const QString& linkName,
                           const QHash<QString, QString>& writtenEntries) const;

    const QString& GetFolder() const { return folder; }
    static bool IsInside(const QString& path, const QString& root);

private:
    QString folder;
};

} // namespace BramoInstaller::Core::Archive
