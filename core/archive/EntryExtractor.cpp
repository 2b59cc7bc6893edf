#include "core/archive/EntryExtractor.h"

#include "core/archive/ArchiveDiskWriter.h"
#include "core/archive/ArchiveFailure.h"
#include "core/archive/ExtractionJournal.h"
#include "core/archive/FileArchiveIterator.h"
#include "core/log/Log.h"

#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace BramoInstaller::Core::Archive {

namespace {

struct EntryDeleter
{
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};
using EntryPointer = std::unique_ptr<archive_entry, EntryDeleter>;

} // namespace

EntryExtractor::EntryExtractor(ExtractionJournal& extractionJournal, const QString& folder)
    : journal(extractionJournal), guard(folder)
{
}

void EntryExtractor::Run(const QString& archive, QMap<QString, QString>& mapping, const StopQuery& stop,
                         const ProgressReport& progress)
{
    ArchiveDiskWriter writer;
    FileArchiveIterator entries(archive);
    const bool filtered = !mapping.isEmpty();
    for (;;) {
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
            const auto requested = mapping.find(name);
            if (requested == mapping.end()) {
                continue;
            }
            chosenTarget = requested.value();
            mapping.erase(requested);
        }
        ExtractEntry(entries, writer, name, chosenTarget, progress);
    }
    writer.Close();
}

void EntryExtractor::ExtractEntry(ArchiveIterator& entries, ArchiveDiskWriter& writer, const QString& name,
                                  const QString& chosenTarget, const ProgressReport& progress)
{
    const bool chosen = !chosenTarget.isEmpty();
    const QString target = chosen ? EntryPathGuard::ChosenTarget(chosenTarget) : guard.TargetFor(name);
    const unsigned int type = entries.GetFileType();
    const bool isLink = type == AE_IFLNK;
    if (isLink) {
        const QString root = chosen ? QFileInfo(target).path() : guard.GetFolder();
        EntryPathGuard::CheckLinkTarget(name, target, entries.GetLinkTarget(), root);
    }

    EntryPointer clone(archive_entry_clone(entries.GetEntry()));
    archive_entry_set_pathname(clone.get(), QFile::encodeName(target).constData());
    const QString hardlink = entries.GetHardlinkTarget();
    if (!hardlink.isEmpty()) {
        const QString source = guard.HardlinkSource(name, hardlink, writtenEntries);
        archive_entry_set_hardlink(clone.get(), QFile::encodeName(source).constData());
    }

    journal.PrepareTarget(target, type == AE_IFDIR);
    LogDebug(QStringLiteral("Extraction of '%1' to '%2'.").arg(name, target));
    const int result = writer.Write(entries, clone.get());
    if (result == ARCHIVE_OK) {
        LogInfo(QStringLiteral("<ArchiveHandler> Extracted file : '%1'").arg(target));
        writtenPaths.append(target);
        writtenEntries.insert(name, target);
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
    writtenPaths.append(target);
    ThrowArchiveFailure(QStringLiteral("extract::archive_read_extract"), result, writer.GetErrorText());
}

} // namespace BramoInstaller::Core::Archive
