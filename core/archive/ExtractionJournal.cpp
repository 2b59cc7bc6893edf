/*
 * Keeps an ordered list of file system changes so that an extraction can be undone. Targets and
 * missing folders are noted before they are created, and something that stands in the way is
 * renamed to a backup beside it. Rollback walks the list backwards, while Commit accepts the
 * result and drops the backups; both empty the journal. RecordMissingFolders, PrepareTarget,
 * Rollback and Commit take the mutex, and the member helpers they call rely on it being held.
 */
#include "core/archive/ExtractionJournal.h"

#include "core/exception/IOException.h"
#include "core/log/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <system_error>

namespace BramoInstaller::Core::Archive {

namespace fs = std::filesystem;

namespace {

fs::path ToFs(const QString& path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

// Links are looked at themselves, never followed.
fs::file_status StatusOf(const QString& path)
{
    // On an error the status has no known type, and Exists then answers false.
    std::error_code error;
    return fs::symlink_status(ToFs(path), error);
}

bool Exists(const QString& path)
{
    return fs::exists(StatusOf(path));
}

bool IsEmptyFolder(const QString& path)
{
    std::error_code error;
    // A link to a folder is not a folder here, and a folder that cannot be read does not count as
    // empty.
    return fs::is_directory(StatusOf(path)) && fs::is_empty(ToFs(path), error) && !error;
}

QString BackupNameFor(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 16);
    return info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".replaced-") + suffix;
}

void RemoveQuietly(const QString& path)
{
    std::error_code error;
    if (!Exists(path)) {
        return;
    }
    // A folder goes only when empty: anything found in it was not ours to remove.
    if (!fs::remove(ToFs(path), error) && error) {
        LogWarning(QStringLiteral("Unable to remove '%1', reason: '%2'.")
                       .arg(path, QString::fromLocal8Bit(error.message().c_str())));
    }
}

} // namespace

ExtractionJournal::~ExtractionJournal()
{
    // An owner that wants the changes undone must call Rollback before the journal is destroyed.
    // After a Rollback the list is empty and this does nothing.
    Commit();
}

void ExtractionJournal::RecordMissingFolders(const QString& path)
{
    const std::lock_guard<std::mutex> lock(mutex);
    RecordMissingFoldersLocked(path);
}

void ExtractionJournal::RecordMissingFoldersLocked(const QString& path)
{
    QList<QString> missing;
    QString current = path;
    // Climbs to the nearest folder that is known or exists, putting parents first. For /opt/a/b
    // with only /opt present, the steps are /opt/a, then /opt/a/b, so the backward rollback
    // removes b before a.
    while (!current.isEmpty() && !knownFolders.contains(current) && !Exists(current)) {
        missing.prepend(current);
        const QString parent = QFileInfo(current).path();
        if (parent == current) {
            break;
        }
        current = parent;
    }
    // The ancestor that ended the climb is remembered, which spares later entries the disk lookup.
    // It does not go into createdFolders, since it may hold things from before.
    knownFolders.insert(current);
    for (const QString& folder : missing) {
        steps.append({Kind::CreatedFolder, folder, QString()});
        knownFolders.insert(folder);
        createdFolders.insert(folder);
        createdPaths.insert(folder);
    }
}

void ExtractionJournal::PrepareTarget(const QString& path, bool isFolder)
{
    const std::lock_guard<std::mutex> lock(mutex);
    // The paths are clean and absolute: the parent is everything before the last separator.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // For "/x" the separator is at 0, and the parent is the root instead of an empty string.
    const QString parent = slash > 0 ? path.left(slash) : QStringLiteral("/");
    RecordMissingFoldersLocked(parent);
    // Nothing can stand in a folder this extraction made, except what it wrote there itself.
    const bool surelyAbsent = createdFolders.contains(parent) && !createdPaths.contains(path);
    // A path this extraction already wrote is looked up on disk, so a repeated entry moves the
    // earlier one aside.
    const fs::file_status status = surelyAbsent ? fs::file_status(fs::file_type::not_found) : StatusOf(path);
    // An existing folder stays and gets no step, so a rollback leaves it alone. A file, a link or,
    // for an entry that is no folder, an empty folder is moved aside.
    if (fs::exists(status)) {
        if (fs::is_directory(status) && (isFolder || !IsEmptyFolder(path))) {
            // An existing folder is kept; one with content cannot be replaced and the writer will say so.
            return;
        }
        MoveAside(path);
    }
    // Noted before the writer runs; if nothing gets created after all, undoing this step finds no
    // path and does nothing.
    steps.append({Kind::CreatedEntry, path, QString()});
    createdPaths.insert(path);
    if (isFolder) {
        knownFolders.insert(path);
        createdFolders.insert(path);
    }
}

void ExtractionJournal::MoveAside(const QString& path)
{
    const QString backup = BackupNameFor(path);
    std::error_code error;
    fs::rename(ToFs(path), ToFs(backup), error);
    if (error) {
        throw IO::IOException(QStringLiteral("Cannot move '%1' aside before replacing it: %2")
                                  .arg(path, QString::fromLocal8Bit(error.message().c_str())));
    }
    // Added only after the rename succeeded, so the step stands for a backup that was made. On a
    // failure the exception leaves the old file in place.
    steps.append({Kind::MovedAside, path, backup});
    // An empty folder that was moved aside is no folder any more.
    knownFolders.remove(path);
    createdFolders.remove(path);
}

void ExtractionJournal::Forget()
{
    steps.clear();
    knownFolders.clear();
    createdFolders.clear();
    createdPaths.clear();
}

void ExtractionJournal::Rollback()
{
    const std::lock_guard<std::mutex> lock(mutex);
    // The order matters for a replaced file: its steps are MovedAside, then CreatedEntry, so going
    // backwards removes the new file before the backup takes its name again.
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        Undo(*step);
    }
    Forget();
}

void ExtractionJournal::Undo(const Step& step)
{
    switch (step.kind) {
    case Kind::CreatedFolder:
    case Kind::CreatedEntry:
        // A folder that still has content is left standing, and the remaining steps are undone all
        // the same.
        if (fs::is_directory(StatusOf(step.path)) && !IsEmptyFolder(step.path)) {
            LogDebug(QStringLiteral("Dir %1 is not empty.").arg(step.path));
            return;
        }
        RemoveQuietly(step.path);
        return;
    case Kind::MovedAside: {
        std::error_code error;
        fs::rename(ToFs(step.backup), ToFs(step.path), error);
        if (error) {
            LogError(QStringLiteral("Unable to restore '%1' from '%2', reason: '%3'.")
                         .arg(step.path, step.backup, QString::fromLocal8Bit(error.message().c_str())));
        }
        return;
    }
    }
}

void ExtractionJournal::Commit()
{
    const std::lock_guard<std::mutex> lock(mutex);
    // The other kinds of step need no work here, as what they created is meant to stay.
    for (const Step& step : steps) {
        if (step.kind == Kind::MovedAside) {
            RemoveQuietly(step.backup);
        }
    }
    Forget();
}

} // namespace BramoInstaller::Core::Archive
