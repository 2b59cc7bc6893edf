#pragma once

#include <QList>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace BramoInstaller::PackageManager {

/// What a remove takes away from the machine, kept until the run knows whether its rows in the cache
/// database went too: instead of deleting, the files, links and folders are moved (renamed where the
/// volume allows it, else copied and deleted) into a backup folder below the given base. Discard deletes
/// the backup once the rows are gone; Restore moves everything back when the removal or the database
/// write failed. A backup that is neither discarded nor restored is restored when the object goes.
class RemovalBackup
{
public:
    /// base: the folder that holds the backup folder (made on the first move, ".removal-" and a random
    /// suffix); the temporary folder when base cannot be written.
    explicit RemovalBackup(const QString& base);
    ~RemovalBackup();
    RemovalBackup(const RemovalBackup&) = delete;
    RemovalBackup& operator=(const RemovalBackup&) = delete;

    /// Takes the files and links of the list away and then those listed folders that are empty, deepest
    /// first, as Core::Utils::RemovePath deletes them; each failure is logged and the rest is still tried.
    void SetAside(const QList<QString>& paths);
    /// Takes a whole folder tree (or a file or link) away; answers whether nothing of it is left.
    bool SetAsideTree(const QString& path);

    /// Moves everything back where it was, folders made anew as needed, last taken first. Answers whether
    /// all came back; what did not stays in the backup folder, which the log names.
    bool Restore();
    /// Deletes the backup for good.
    void Discard();

    /// Sets the paths aside in the backup, or deletes them (Core::Utils::RemovePath) without one.
    static void RemovePaths(RemovalBackup* backup, const QList<QString>& paths);

    /// How many entries are kept at the moment.
    int Count() const { return static_cast<int>(entries.size()); }

private:
    struct Entry
    {
        QString original;
        QString kept; // empty for an empty folder, which is made anew
    };

    bool Take(const QString& path);
    QString NextKeptPath();

    QString base;
    std::unique_ptr<QTemporaryDir> folder;
    QList<Entry> entries;
};

} // namespace BramoInstaller::PackageManager
