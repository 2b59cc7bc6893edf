#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <mutex>

namespace BramoInstaller::Core::Archive {

/// What one extraction did to the file system, so that it can be undone: the folders and entries it
/// created and the entries it replaced. A replaced entry is moved aside into a hidden name in its own
/// folder before anything is written; Rollback puts it back, Commit deletes it.
class ExtractionJournal
{
public:
    ExtractionJournal() = default;
    ~ExtractionJournal();
    ExtractionJournal(const ExtractionJournal&) = delete;
    ExtractionJournal& operator=(const ExtractionJournal&) = delete;

    /// Records every missing folder from the path up to its first existing ancestor.
    void RecordMissingFolders(const QString& path);
    /// Makes room for an entry at the path: an existing file, link or empty folder is moved aside (a
    /// folder stays in place for a folder entry) and the path is recorded as created. Throws
    /// IO::IOException when the existing entry cannot be moved.
    void PrepareTarget(const QString& path, bool isFolder);
    /// Removes what was created, newest first, and moves the replaced entries back. Never throws.
    void Rollback();
    /// Keeps the extraction: deletes the replaced entries that were moved aside. Never throws.
    void Commit();

private:
    enum class Kind
    {
        CreatedFolder,
        CreatedEntry,
        MovedAside,
    };
    struct Step
    {
        Kind kind;
        QString path;
        QString backup;
    };

    void RecordMissingFoldersLocked(const QString& path);
    void MoveAside(const QString& path);
    void Undo(const Step& step);
    void Forget();

    QList<Step> steps;
    // What is known without asking the file system again: folders that exist, and what this extraction
    // created, so that entries in folders it made need no look-up at all.
    QSet<QString> knownFolders;
    QSet<QString> createdFolders;
    QSet<QString> createdPaths;
    std::mutex mutex;
};

} // namespace BramoInstaller::Core::Archive
