#pragma once

#include "core/archive/EntryPathGuard.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace BramoInstaller::Core::Archive {

class ArchiveDiskWriter;
class ArchiveIterator;
class ExtractionJournal;

/// Writes the entries of one archive to disk: all of them below a folder, or only those a mapping names
/// (each to its mapped path, or below the folder when the mapped path is empty). Every change to the
/// file system is recorded in the journal first, so that the caller can undo it. The writer is given
/// paths relative to the folder it works in, as tar does, so that it refuses absolute names itself and
/// checks for links only below that folder.
class EntryExtractor
{
public:
    using StopQuery = std::function<bool()>;
    using ProgressReport = std::function<void(const QString& target, qint64 size)>;

    /// digestChecked: the archives were checked against a digest already (see FileArchiveIterator).
    EntryExtractor(ExtractionJournal& journal, const QString& folder, bool digestChecked = false);

    /// Extracts until the archive ends, every mapped entry was handled (entries found are removed from
    /// the mapping) or stop answers true before an entry. Throws CoreException on the first failure.
    void Run(const QString& archive, QMap<QString, QString>& mapping, const StopQuery& stop,
             const ProgressReport& progress);

    /// The paths written so far, also after a failure.
    const QList<QString>& GetWrittenPaths() const { return writtenPaths; }
    bool WasStopped() const { return stopped; }

private:
    void ExtractAll(const QString& archive, QMap<QString, QString>& mapping, const StopQuery& stop,
                    const ProgressReport& progress);
    void ExtractToChosenPath(ArchiveIterator& entries, const QString& name, const QString& chosenTarget,
                             const ProgressReport& progress);
    /// Where one entry goes: target is absolute; the writer, working in base, addresses it as relative;
    /// a link written there must point inside linkRoot.
    struct Placement
    {
        QString target;
        QString relative;
        QString base;
        QString linkRoot;
    };
    void WriteEntry(ArchiveIterator& entries, ArchiveDiskWriter& writer, const QString& name,
                    const Placement& placement, const ProgressReport& progress);

    void CheckFinalLinks() const;

    struct WrittenLink
    {
        QString name;
        QString path;
        QString root;
    };

    ExtractionJournal& journal;
    EntryPathGuard guard;
    QList<QString> writtenPaths;
    QHash<QString, QString> writtenEntries; // entry name -> path, for hard links to earlier entries
    QList<WrittenLink> writtenLinks;
    bool stopped = false;
    bool digestChecked = false;
};

} // namespace BramoInstaller::Core::Archive
