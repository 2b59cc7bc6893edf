/*
 * Extracts one archive by taking its entries in order through a form check, a choice of place,
 * link checks, the journal and finally the disk writer. Run enters the destination folder first,
 * because the writer is given relative paths. Entries with a mapped path take a detour through
 * ExtractToChosenPath, which has its own writer and working folder; both routes meet in
 * WriteEntry, which keeps the lists of what was written. Symbolic links are checked before they
 * are written and again once the writer has closed.
 */
#include "core/archive/EntryExtractor.h"

#include "core/archive/ArchiveDiskWriter.h"
#include "core/archive/ArchiveFailure.h"
#include "core/archive/ExtractionJournal.h"
#include "core/archive/FileArchiveIterator.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/platform/PrivateWorkingDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

namespace BramoInstaller::Core::Archive {

// The guard throws when the folder cannot be resolved, so the destination has to exist before an
// extractor is built.
EntryExtractor::EntryExtractor(ExtractionJournal& extractionJournal, const QString& folder, bool checked)
    : journal(extractionJournal), guard(folder), digestChecked(checked)
{
}

void EntryExtractor::Run(const QString& archive, QMap<QString, QString>& mapping, const StopQuery& stop,
                         const ProgressReport& progress)
{
    Platform::PrivateWorkingDirectory::Run([&] {
        if (!Platform::PrivateWorkingDirectory::Change(guard.GetFolder())) {
            throw CoreException(
                QStringLiteral("cannot enter destination directory %1").arg(guard.GetFolder()));
        }
        ExtractAll(archive, mapping, stop, progress);
    });
}

void EntryExtractor::ExtractAll(const QString& archive, QMap<QString, QString>& mapping,
                                const StopQuery& stop, const ProgressReport& progress)
{
    ArchiveDiskWriter writer;
    FileArchiveIterator entries(archive, digestChecked);
    // Taken before the loop, because found entries are erased from the mapping. With two names
    // requested, the mapping is empty after both were met; filtered is still true then, so the
    // loop ends instead of treating the empty mapping as "extract everything".
    const bool filtered = !mapping.isEmpty();
    for (;;) {
        // Asked between entries, so an entry that is being written is finished first. Leaving by
        // break still closes the writer and checks the links below.
        if (stop()) {
            stopped = true;
            break;
        }
        // Once every requested entry is out, the rest of the archive is not read at all.
        if (filtered && mapping.isEmpty()) {
            break;
        }
        if (!entries.Next()) {
            break;
        }
        const QString name = entries.GetEntryName();
        QString chosenTarget;
        if (filtered) {
            // Names must match exactly as stored: a request for "a" does not find "./a". As the
            // name is erased at once, a second entry of the same name is skipped, and what remains
            // in the mapping at the end was not met.
            const auto requested = mapping.find(name);
            if (requested == mapping.end()) {
                continue;
            }
            chosenTarget = requested.value();
            mapping.erase(requested);
        }
        EntryPathGuard::CheckEntryForm(name, entries.GetFileType(), entries.GetLinkTarget());
        if (!chosenTarget.isEmpty()) {
            ExtractToChosenPath(entries, name, chosenTarget, progress);
            continue;
        }
        const QString relative = EntryPathGuard::RelativeName(name);
        if (relative == QLatin1String(".")) {
            // The destination itself: it exists already.
            continue;
        }
        const QString& folder = guard.GetFolder();
        WriteEntry(entries, writer, name, {folder + QLatin1Char('/') + relative, relative, folder, folder},
                   progress);
    }
    writer.Close();
    CheckFinalLinks();
}

void EntryExtractor::CheckFinalLinks() const
{
    // Runs over the whole list, including links checked by an earlier call, because a link written
    // later can change where an earlier one leads.
    for (const WrittenLink& link : writtenLinks) {
        EntryPathGuard::CheckFinalLink(link.name, link.path, link.root);
    }
}

void EntryExtractor::ExtractToChosenPath(ArchiveIterator& entries, const QString& name,
                                         const QString& chosenTarget, const ProgressReport& progress)
{
    // A relative choice counts from the destination, an absolute one stays as it is: with
    // /opt/app, "bin/tool" becomes /opt/app/bin/tool.
    const QString target =
        EntryPathGuard::ChosenTarget(QDir(guard.GetFolder()).absoluteFilePath(chosenTarget));
    // If only /data exists for the target /data/new/sub/file, base is /data, the writer gets
    // "new/sub/file" and a link written there must stay inside /data/new/sub.
    const QString base = EntryPathGuard::NearestExistingFolder(QFileInfo(target).path());
    if (base.isEmpty() || !Platform::PrivateWorkingDirectory::Change(base)) {
        throw CoreException(
            QStringLiteral("cannot enter the folder of '%1' for entry '%2'").arg(target, name));
    }
    // The writer applies folder times and modes later, through the relative paths it was given: it works
    // and is closed in the chosen folder, and only then does the extraction return to its own.
    struct ReturnTo
    {
        QString folder;
        // Declared before the writer and so destroyed after it: the working folder changes back
        // once the writer is gone, also when an exception leaves this method.
        ~ReturnTo() { Platform::PrivateWorkingDirectory::Change(folder); }
    } back{guard.GetFolder()};
    ArchiveDiskWriter writer;
    WriteEntry(entries, writer, name,
               {target, QDir(base).relativeFilePath(target), base, QFileInfo(target).path()}, progress);
    writer.Close();
    CheckFinalLinks();
}

void EntryExtractor::WriteEntry(ArchiveIterator& entries, ArchiveDiskWriter& writer, const QString& name,
                                const Placement& placement, const ProgressReport& progress)
{
    const QString& target = placement.target;
    const unsigned int type = entries.GetFileType();
    const bool isLink = type == AE_IFLNK;
    if (isLink) {
        // Comes before the journal and the writer, so a refused link has changed nothing on disk.
        EntryPathGuard::CheckLinkTarget(name, target, entries.GetLinkTarget(), placement.linkRoot);
    }

    // The reader's own entry is rewritten in place: it is read afresh for every header, so no copy is needed.
    archive_entry* entry = entries.GetEntry();
    // Read before the entry is rewritten, since the getters look at the same object. From the next
    // call on, GetEntryName would give the new path, so name has to be used instead.
    const QString hardlink = entries.GetHardlinkTarget();
    archive_entry_set_pathname(entry, QFile::encodeName(placement.relative).constData());
    if (!hardlink.isEmpty()) {
        const QString source = guard.HardlinkSource(name, hardlink, writtenEntries);
        archive_entry_set_hardlink(
            entry, QFile::encodeName(EntryPathGuard::RelativeTo(name, source, placement.base)).constData());
    }

    // Must precede the write: the journal moves an existing target aside and notes the new one, so
    // that even a half-written entry can be undone.
    journal.PrepareTarget(target, type == AE_IFDIR);
    LogDebug(QStringLiteral("Extraction of '%1' to '%2'.").arg(name, target));
    const int result = writer.Write(entries, entry);
    if (result == ARCHIVE_OK) {
        LogInfo(QStringLiteral("<ArchiveHandler> Extracted file : '%1'").arg(target));
        writtenPaths.append(target);
        // A later entry of the same name overwrites this record, so hard links that follow lead to
        // the newest path.
        writtenEntries.insert(name, target);
        if (isLink) {
            writtenLinks.append({name, target, placement.linkRoot});
        }
        if (entries.GetEntrySize() > 0) {
            progress(target, entries.GetEntrySize());
        }
        return;
    }
    if (isLink) {
        // A link the file system will not take is not worth failing the whole archive for.
        LogWarning(QStringLiteral("<ArchiveHandler> Symbolic link '%1' is skipped: %2")
                       .arg(target, writer.GetErrorText()));
        return;
    }
    // The failed target is listed too, since part of it may already be on disk.
    writtenPaths.append(target);
    ThrowArchiveFailure(QStringLiteral("extract::archive_read_extract"), result, writer.GetErrorText());
}

} // namespace BramoInstaller::Core::Archive
