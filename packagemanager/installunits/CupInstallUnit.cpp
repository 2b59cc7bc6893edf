/*
 * Installs, repairs and removes a package whose signed file list names the files, their checksums
 * and the folders they belong in. Each operation first makes sure the list is loaded, from the
 * archive or else from the package cache, and maps its entries to target paths. An installation
 * extracts to temporary names, then moves the files into place and counts up shared ones. A
 * removal counts those down and deletes the ones that reach zero. Marks kept in between let a
 * removal by the same object take back only the counts it added.
 */
#include "packagemanager/installunits/CupInstallUnit.h"

#include "core/archive/ArchiveFactory.h"
#include "core/archive/IArchive.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/DataIntegrityViolationException.h"
#include "core/exception/FileNotFoundException.h"
#include "core/exception/IOException.h"
#include "core/exception/MalformedPackageException.h"
#include "core/exception/SignatureException.h"
#include "core/log/Log.h"
#include "core/manifest/FileListManifest.h"
#include "core/manifest/reader/FileListManifestReader.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/Role.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileQueries.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/FileReplacement.h"
#include "core/utils/FileVersion.h"
#include "core/utils/PathValidation.h"
#include "core/utils/Process.h"
#include "packagemanager/RemovalBackup.h"
#include "packagemanager/installunits/SharedFileCounters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>

namespace BramoInstaller::InstallUnits {

namespace {

const QString FileListName = QStringLiteral("filelist.json");
const QString SignatureSuffix = QStringLiteral(".sig");

QString Variable(MetaVariables::MetaVariablesManager& variables, const QString& name)
{
    return variables.GetValue(name, false).toString();
}

bool IsLink(const QString& path)
{
    return QFileInfo(path).isSymLink();
}

// Group and others may not write a file placed in a system folder.
void ProtectFile(const QString& path)
{
    QFile file(path);
    file.setPermissions(file.permissions() & ~(QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

} // namespace

struct CupInstallUnit::Data
{
    QString archivePath;
    QString payloadFolder;
    QList<DataModel::CheckSum> checksums;
    // Null until a list has been loaded; it is then kept, so an Install followed by a Remove on
    // this object loads it once.
    std::shared_ptr<DataModel::FileListManifest> fileList;
    std::unique_ptr<Core::Archive::IArchive> archive;
    std::shared_ptr<MetaVariables::MetaVariablesManager> variables;
    // First component of a list entry -> its folder with the variables resolved. Filled and
    // cleared together with fileList.
    QMap<QString, QString> folderMapping;
    SharedFileCounters counters;
    /// Target of each shared file handled here -> whether this unit counted it up.
    QMap<QString, bool> sharedMarks;
    PackageManager::RemovalBackup* removalBackup = nullptr;
};

// Nothing is checked or read here. Null variables are accepted and only reported by Install,
// Repair and Remove, before their first use.
CupInstallUnit::CupInstallUnit(const QString& payloadFolder, const QString& filePath,
                               const QList<DataModel::CheckSum>& checksums,
                               std::shared_ptr<MetaVariables::MetaVariablesManager> variables)
    : d(std::make_unique<Data>())
{
    d->archivePath = QDir(payloadFolder).filePath(filePath);
    d->payloadFolder = payloadFolder;
    d->checksums = checksums;
    d->archive.reset(Core::Archive::ArchiveFactory::CreateArchiveHandler(QStringLiteral("libarchive")));
    d->variables = std::move(variables);
}

CupInstallUnit::~CupInstallUnit() = default;

// The parameters are not used: everything comes from the constructor. Install and Repair differ
// only in how MoveIntoPlace counts shared files.
void CupInstallUnit::Install(const QMap<QString, QString>&)
{
    RunInstallation(Mode::Install);
}

void CupInstallUnit::Repair(const QMap<QString, QString>&)
{
    RunInstallation(Mode::Repair);
}

void CupInstallUnit::EnsureFileList()
{
    if (!d->fileList) {
        LoadFileListManifest();
    }
    // Loading reports its failures only in the log, so a missing list becomes an exception here,
    // before the callers dereference it.
    if (!d->fileList) {
        throw Core::CoreException(QStringLiteral("Cannot load unified package manifest file."));
    }
}

// The list in the archive comes first, and once unpacked it is the only one tried. The cached copy
// is searched when the archive is missing, fails its checksum or cannot be unpacked, which lets a
// removal work without the archive.
void CupInstallUnit::LoadFileListManifest()
{
    // The list is unpacked into a folder of this run's own: a fixed name in the shared temporary folder
    // could be prepared by someone else.
    const QString tempRoot = Variable(*d->variables, QStringLiteral("TempFolder"));
    // Qt replaces the XXXXXX with a unique ending and deletes the folder when this object goes out
    // of scope, so the copy into the cache has to happen before this method returns.
    QTemporaryDir temporary(
        QDir(tempRoot.isEmpty() ? QDir::tempPath() : tempRoot).filePath(QStringLiteral("cup-XXXXXX")));
    const QString cache = Variable(*d->variables, QStringLiteral("UnifiedPackagesCache"));
    const QStringList caches = cache.isEmpty() ? QStringList() : QStringList{cache};
    QStringList searchFolders = caches;
    const QMap<QString, QString> extracted{
        {FileListName, temporary.filePath(FileListName)},
        {FileListName + SignatureSuffix, temporary.filePath(FileListName + SignatureSuffix)}};

    if (QFileInfo::exists(d->archivePath) && temporary.isValid()) {
        if (!Core::Utils::VerifyFileChecksum(d->archivePath, d->checksums)) {
            Core::LogError(
                QStringLiteral("Failed to validate integrity of archive file %1, checksum is incorrect or "
                               "file is missing.")
                    .arg(d->archivePath));
        } else {
            d->archive->ExtractFilesWithMapping(extracted, d->archivePath);
            if (d->archive->GetStatus() != Core::ReturnCode::Success) {
                Core::LogWarningFormatted(
                    QStringLiteral("Failed to extract filelist.json and it's signature from {}"),
                    d->archivePath);
            } else {
                searchFolders = QStringList{temporary.path()};
            }
        }
    }
    for (const QString& folder : searchFolders) {
        if (LoadFileListFrom(folder, extracted, caches)) {
            break;
        }
    }
    Core::Utils::RemovePath(d->archive->GetFilesList());
}

// A CoreException becomes a warning and the answer false, so that the caller can go on to the next
// folder. List and mapping are both set on success and both empty after such a failure.
bool CupInstallUnit::LoadFileListFrom(const QString& folder, const QMap<QString, QString>& extracted,
                                      const QStringList& caches)
{
    try {
        const QString path = QDir(folder).filePath(FileListName);
        Core::LogInfo(QStringLiteral("Try to load file list manifest '%1'.").arg(path));
        if (!QFileInfo::exists(path)) {
            throw Core::IO::FileNotFoundException(
                QStringLiteral("Filelist manifest '%1' doesn't exist.").arg(path), path);
        }
        std::unique_ptr<DataModel::FileListManifest> loaded;
        try {
            loaded = DataModel::LoadSignedManifest<DataModel::FileListManifest>(path);
        } catch (const Core::SignatureException&) {
            throw Core::CoreException(
                QStringLiteral("Signature verification failed.\nFailed to verify signature of '%1'")
                    .arg(path));
        }
        if (!loaded) {
            throw Core::CoreException(QStringLiteral("Failed to load filelist manifest '%1'").arg(path));
        }
        d->fileList = std::move(loaded);
        d->folderMapping.clear();
        const QMap<QString, QString> mapping = d->fileList->GetFolderMapping();
        for (auto it = mapping.cbegin(); it != mapping.cend(); ++it) {
            bool ok = false;
            const QString resolved = d->variables->ResolveAllNames(it.value(), ok);
            if (!ok) {
                throw Core::CoreException(
                    QStringLiteral("Failed to resolve folderMapping variable: '%1'").arg(resolved));
            }
            d->folderMapping.insert(it.key(), resolved);
        }
        // Comes last, so a list with a bad signature or a variable that cannot be resolved is not
        // copied to the cache.
        CacheFileList(folder, extracted, caches);
        return true;
    } catch (const Core::CoreException& e) {
        d->fileList.reset();
        d->folderMapping.clear();
        Core::LogWarning(QStringLiteral("Failed to load unified package manifest file with error: '%1'")
                             .arg(e.GetMessage()));
        return false;
    }
}

void CupInstallUnit::CacheFileList(const QString& source, const QMap<QString, QString>& extracted,
                                   const QStringList& caches)
{
    for (const QString& cache : caches) {
        // A list just read from the cache is not copied onto itself: that would first delete it
        // and then look for unpacked files that may not exist.
        if (QDir::cleanPath(cache) == QDir::cleanPath(source) ||
            Core::Utils::IsPathMaliciousRecursive(cache)) {
            continue;
        }
        if (!QFileInfo::exists(cache) && !QDir().mkpath(cache)) {
            Core::LogWarning(QStringLiteral("CUP installation unable to create '%1'.").arg(cache));
            continue;
        }
        for (auto it = extracted.cbegin(); it != extracted.cend(); ++it) {
            const QString destination = QDir(cache).filePath(it.key());
            // QFile::copy does not overwrite an existing file, so the old copy goes first.
            Core::Utils::RemovePath({destination});
            if (!QFile::copy(it.value(), destination)) {
                Core::Utils::RemoveEmptyDirectoriesUp(cache);
                Core::LogWarning(
                    QStringLiteral("Failed to copy file from %1 to %2").arg(it.value(), destination));
            }
        }
    }
}

// With "bin" mapped to "/opt/app", the entry "bin/my%20tool" splits into "bin" and "my%20tool" and
// gives "/opt/app/my tool". The first component is looked up undecoded. An entry without a slash
// has no rest and is refused.
QString CupInstallUnit::MapFilePath(const QString& entryName, QString* mappedFolder) const
{
    const QString normalized = QDir::fromNativeSeparators(entryName);
    const int slash = normalized.indexOf(QLatin1Char('/'));
    const QString head = slash < 0 ? normalized : normalized.left(slash);
    // Decoded before the target is built, so the check below sees "%2e%2e" as the ".." it stands
    // for.
    const QString rest =
        slash < 0 ? QString() : QUrl::fromPercentEncoding(normalized.mid(slash + 1).toUtf8());
    const auto folder = d->folderMapping.constFind(head);
    const QString base = folder == d->folderMapping.cend()
                             ? QString()
                             : Core::Utils::GetAbsoluteNativePath(QDir::fromNativeSeparators(folder.value()));
    const QString target =
        base.isEmpty()
            ? QString()
            : Core::Utils::GetAbsoluteNativePath(QDir::fromNativeSeparators(base) + QLatin1Char('/') + rest);
    // Every file goes below the folder its first component maps to: anything else (an unmapped folder, an
    // absolute name, ".." steps) would let the package write where its list does not say.
    if (rest.isEmpty() || target.isEmpty() ||
        !QDir::fromNativeSeparators(target).startsWith(QDir::fromNativeSeparators(base) + QLatin1Char('/'))) {
        // The comparison includes the slash after the base: with "/opt/app" as base, "/opt/app2/x"
        // is refused although it begins with the same characters.
        throw Core::MalformedPackageException(
            QStringLiteral("Package is malformed: file list entry '%1' lies outside the folder mapping")
                .arg(entryName));
    }
    if (mappedFolder) {
        *mappedFolder = base;
    }
    return target;
}

void CupInstallUnit::PrepareTargetFolders()
{
    for (const QString& folder : d->folderMapping) {
        // The mapped folder may not exist yet, so the tests are made on an existing path found for
        // it, before mkpath creates the folder.
        const QString existing = Core::Utils::GetFirstExistingPath(folder);
        const QFileInfo info(existing);
        const QString holder = QDir::toNativeSeparators(info.absolutePath());
        if (existing.isEmpty() || !info.isDir()) {
            throw Core::IO::IOException(
                QStringLiteral("CUP cannot be installed to '%1', because it is not a directory.")
                    .arg(holder));
        }
        if (!info.isWritable()) {
            throw Core::IO::IOException(
                QStringLiteral("'%1' is not writable for current process. CUP cannot be installed.")
                    .arg(holder));
        }
        if (!QFileInfo::exists(folder) && !QDir().mkpath(folder)) {
            Core::LogWarning(QStringLiteral("CUP installation unable to create directory '%1'.").arg(folder));
        }
    }
}

// Targets are touched only after every needed file has been extracted under a temporary name, so a
// failed extraction leaves the installed files as they were. The mode matters only for the shared
// counters.
void CupInstallUnit::RunInstallation(Mode mode)
{
    Core::LogInfo(QStringLiteral("Installation of unified package."));
    if (!d->variables) {
        throw Core::ArgumentException(QStringLiteral("Passed unified package variables is nullptr"));
    }
    if (!QFileInfo::exists(d->archivePath)) {
        throw Core::IO::FileNotFoundException(
            QStringLiteral("Unified package archive \"%1\" doesn't exist, it is required for installation.")
                .arg(d->archivePath),
            d->archivePath);
    }
    EnsureFileList();
    // The whole list is mapped before anything is created, so a malformed list leaves no trace.
    const QList<DataModel::File> files = d->fileList->GetFiles();
    QStringList targets;
    for (const DataModel::File& entry : files) {
        targets << MapFilePath(entry.GetFileName());
    }
    PrepareTargetFolders();

    QMap<QString, QString> extraction;
    QMap<QString, Move> moves;
    for (int i = 0; i < files.size(); ++i) {
        const DataModel::File& entry = files[i];
        const QString& target = targets[i];
        const QFileInfo installed(target);
        // Shared files go on even when their content is right, because their counter still has to
        // be looked at. A link is not skipped either, whatever the content it points to.
        if (!entry.GetShared() && installed.exists() && !installed.isSymLink() &&
            Core::Utils::VerifyFileChecksum(target, entry.GetCheckSums())) {
            continue;
        }
        const QString temporary = Core::Utils::GetTemporaryFilePath(target);
        extraction.insert(QUrl::fromPercentEncoding(entry.GetFileName().toUtf8()), temporary);
        moves.insert(temporary, Move{target, entry.GetShared()});
        if (entry.GetShared()) {
            // False means handled but not yet counted; MoveIntoPlace turns it to true. If the
            // installation stops halfway, Remove on this object leaves alone the shared files
            // still marked false.
            d->sharedMarks.insert(target, false);
        }
    }
    if (moves.isEmpty()) {
        return;
    }
    // LoadFileListManifest only logs a wrong checksum and falls back to the cached list, so the
    // files need this check of their own, which ends the installation.
    if (!Core::Utils::VerifyFileChecksum(d->archivePath, d->checksums)) {
        throw Core::DataIntegrityViolationException(
            QStringLiteral(
                "Failed to validate integrity of archive file %1, checksum is incorrect or file is missing.")
                .arg(d->archivePath));
    }
    d->archive->ExtractFilesWithMapping(extraction, d->archivePath);
    if (d->archive->GetStatus() != Core::ReturnCode::Success) {
        d->archive->Rollback();
        throw Core::IO::IOException(QStringLiteral("Failed to extract files from %1").arg(d->archivePath));
    }
    for (auto it = moves.cbegin(); it != moves.cend(); ++it) {
        MoveIntoPlace(it.key(), it.value(), mode);
    }
}

void CupInstallUnit::MoveIntoPlace(const QString& temporary, const Move& move, Mode mode)
{
    // QFileInfo::exists follows links and answers false for one whose target is missing, so links
    // are accepted separately.
    if (!QFileInfo::exists(temporary) && !IsLink(temporary)) {
        d->archive->Rollback();
        throw Core::MalformedPackageException(
            QStringLiteral("Package is malformed: %1 doesn't exist").arg(temporary));
    }
    const QString& target = move.target;
    // Read before the move, since afterwards an earlier file could no longer be told from a new
    // one.
    const bool zeroCount = move.shared && QFileInfo::exists(target) && d->counters.Get(target) == 0;
    if (ShouldReplace(temporary, target, move.shared)) {
        ReplaceFile(temporary, target);
    } else {
        Core::LogInfo(
            QStringLiteral("Skipped move of tmpFile from %1 to %2, version %3 is less or equal than %4.")
                .arg(temporary, target, Core::Utils::FileVersion(temporary).GetVersion().ToString(),
                     Core::Utils::FileVersion(target).GetVersion().ToString()));
        Core::Utils::RemovePath({temporary});
    }
    if (!move.shared) {
        return;
    }
    // A repair does not count an installation twice: a count of 3 stays 3, and only a count of 0
    // is raised.
    const bool count = mode == Mode::Install || (mode == Mode::Repair && d->counters.Get(target) == 0);
    if (!count) {
        return;
    }
    d->sharedMarks.insert(target, true);
    d->counters.Increment(target);
    if (zeroCount) {
        Core::LogWarning(
            QStringLiteral("Increment shared counter second time, because file '%1' existed previously, "
                           "but shared counter was 0.")
                .arg(target));
        // A file found with a count of 0 may belong to someone who did not count it. It goes from
        // 0 to 2, so removing this package brings it to 1 and the file stays. A new file goes from
        // 0 to 1 and is deleted with the package.
        d->counters.Increment(target);
    }
}

// Without version support, an unshared file is replaced whatever is installed. Otherwise a
// packaged file with a version must be strictly newer: 2.1 replaces 2.0, a second 2.0 does not.
// One without version information replaces only a file that has none either.
bool CupInstallUnit::ShouldReplace(const QString& temporary, const QString& target, bool shared) const
{
    if (!(d->fileList->GetVersionedFilesSupport() || shared) || !QFileInfo::exists(target)) {
        return true;
    }
    const Core::Utils::FileVersion packaged(temporary);
    const Core::Utils::FileVersion installed(target);
    if (packaged.HasVersionInfo()) {
        return packaged.GetVersion() > installed.GetVersion();
    }
    return !installed.HasVersionInfo();
}

// A plain move is tried first. Only for a file in a system folder does a second try follow, after
// root has widened its permissions. The method returns only when the file is in place, because
// fail rolls the extraction back and throws.
void CupInstallUnit::ReplaceFile(const QString& temporary, const QString& target)
{
    const auto fail = [&] {
        d->archive->Rollback();
        Core::Utils::PrintToConsole(
            QStringLiteral("An error occurred while attempting to overwrite '%1'. The file "
                           "may be in use by another process.")
                .arg(target),
            true);
        throw Core::IO::IOException(
            QStringLiteral("Failed to move tmpFile from %1 to %2").arg(temporary, target));
    };
    if (Core::Utils::MoveFileReplacing(temporary, target)) {
        if (IsInSystemFolder(target)) {
            ProtectFile(target);
        }
        return;
    }
    if (!IsInSystemFolder(target)) {
        fail();
    }
    Core::LogWarning(QStringLiteral("Failed to move tmpFile from %1 to %2, try to get targetFile ownership.")
                         .arg(temporary, target));
    // Taking ownership of a system file is the administrator's privilege.
    QFile installed(target);
    if (!Platform::Role::IsRoot() ||
        !installed.setPermissions(installed.permissions() | QFileDevice::WriteOwner |
                                  QFileDevice::WriteUser)) {
        Core::LogError(QStringLiteral("Failed to get ownership of targetFile %1.").arg(target));
        fail();
    }
    const bool moved = Core::Utils::MoveFileReplacing(temporary, target);
    // Runs before the result is looked at, so the protection is applied whether or not the second
    // move worked.
    ProtectFile(target);
    if (!moved) {
        fail();
    }
}

void CupInstallUnit::SetRemovalBackup(PackageManager::RemovalBackup* backup)
{
    d->removalBackup = backup;
}

// Looks at the file on disk, so a target that is missing or is a link counts as outside, and
// ReplaceFile makes no second try for it.
bool CupInstallUnit::IsInSystemFolder(const QString& path) const
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile() || info.isSymLink()) {
        return false;
    }
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath()));
    for (const QString& name : {QStringLiteral("SystemFolder"), QStringLiteral("System32Folder")}) {
        const QString folder = QDir::toNativeSeparators(Variable(*d->variables, name));
        // An unset variable is passed over, since every path starts with an empty prefix.
        if (!folder.isEmpty() && native.startsWith(folder, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// A shared file is deleted only when its last count goes, an unshared one without asking. Files go
// before folders, because only empty folders are removed.
void CupInstallUnit::Remove(const QMap<QString, QString>&)
{
    if (!d->variables) {
        throw Core::ArgumentException(QStringLiteral("Passed unified package variables is nullptr"));
    }
    EnsureFileList();
    const bool administrator = Core::Utils::IsUserAdmin();
    QList<QString> removals;
    QMap<QString, QString> folders;
    for (const DataModel::File& entry : d->fileList->GetFiles()) {
        QString mappedFolder;
        const QString target = MapFilePath(entry.GetFileName(), &mappedFolder);
        if (entry.GetShared()) {
            const auto mark = d->sharedMarks.constFind(target);
            // A mark of false means this object did not count the file, so file and counter stay.
            // A mark of true, or none because another object installed the file, leads on to the
            // countdown.
            if (mark != d->sharedMarks.cend() && !mark.value()) {
                continue;
            }
            // Without administrator rights nothing is counted, so nobody can tell whether another package
            // still uses the file: it stays.
            if (!administrator || d->counters.Decrement(target) != 0) {
                continue;
            }
        }
        removals.append(target);
        folders.insert(QFileInfo(target).absolutePath(), mappedFolder);
    }
    PackageManager::RemovalBackup::RemovePaths(d->removalBackup, removals);
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
        Core::Utils::RemoveEmptyDirectoriesUp(it.key(), it.value());
    }
    // The mapped folders come last, once the folders below them have had their chance to go.
    for (const QString& folder : d->folderMapping) {
        Core::Utils::RemoveEmptyDirectoriesUp(folder);
    }
}

} // namespace BramoInstaller::InstallUnits
