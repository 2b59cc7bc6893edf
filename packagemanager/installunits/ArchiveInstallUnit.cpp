#include "packagemanager/installunits/ArchiveInstallUnit.h"

#include "core/archive/ArchiveFactory.h"
#include "core/archive/IArchive.h"
#include "core/exception/ArgumentException.h"
#include "core/exception/DataIntegrityViolationException.h"
#include "core/exception/FileNotFoundException.h"
#include "core/exception/IOException.h"
#include "core/exception/MalformedPackageException.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileRemoval.h"
#include "packagemanager/RemovalBackup.h"
#include "packagemanager/VerifiedPayloadFiles.h"
#include "packagemanager/installunits/ExtractedFileList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace BramoInstaller::InstallUnits {

namespace {

const QString InstallDirKey = QStringLiteral("INSTALLDIR");
const QString FileListKey = QStringLiteral("FILE_LIST_CACHE");

QString FileListPath(const QMap<QString, QString>& parameters)
{
    const QString path = parameters.value(FileListKey);
    if (path.isEmpty()) {
        throw Core::ArgumentException(
            QStringLiteral("Extracted files list cache file name is not provided."));
    }
    return path;
}

bool IsInside(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && (path == folder || path.startsWith(folder + QLatin1Char('/')));
}

// The folder as the system reaches it, links followed; the cleaned path itself when it does not exist.
QString ReachedFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? folder : canonical;
}

// Only what lies inside the installation folder is ever deleted, whatever the list says: a list is a file
// that could have been changed, and a link inside the folder must not lead the removal out of it.
QList<QString> PathsInside(const QList<QString>& files, const QString& installFolder)
{
    QList<QString> inside;
    if (installFolder.isEmpty()) {
        Core::LogWarning(QStringLiteral("The installation folder is not known: no listed file is removed."));
        return inside;
    }
    const QString root = QDir::cleanPath(QDir(installFolder).absolutePath());
    const QString reachedRoot = ReachedFolder(root);
    QHash<QString, bool> parentInside; // many files share a folder, whose links are followed once
    for (const QString& file : files) {
        const QString path = QDir::cleanPath(QDir(QDir::fromNativeSeparators(file)).absolutePath());
        const QString parent = QFileInfo(path).path();
        auto known = parentInside.find(parent);
        if (known == parentInside.end()) {
            known = parentInside.insert(parent, IsInside(parent, root) &&
                                                    IsInside(ReachedFolder(parent), reachedRoot));
        }
        if (known.value()) {
            inside.append(path);
        } else {
            Core::LogWarning(
                QStringLiteral("'%1' lies outside the installation folder '%2' and is not removed.")
                    .arg(file, installFolder));
        }
    }
    return inside;
}

// The folders the extraction created below the installation folder go once they are empty, the
// installation folder included; its parent and everything above it stay.
void PruneEmptyFolders(const QList<QString>& files, const QString& installFolder)
{
    if (installFolder.isEmpty()) {
        return;
    }
    const QString root = QDir::cleanPath(QDir(installFolder).absolutePath());
    const QString stop = QFileInfo(root).path();
    QSet<QString> folders;
    for (const QString& file : files) {
        const QString folder = QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(file))).path();
        if (IsInside(folder, root)) {
            folders.insert(folder);
        }
    }
    QStringList deepestFirst(folders.cbegin(), folders.cend());
    std::sort(deepestFirst.begin(), deepestFirst.end(), [](const QString& left, const QString& right) {
        return left.count(QLatin1Char('/')) > right.count(QLatin1Char('/')) ||
               (left.count(QLatin1Char('/')) == right.count(QLatin1Char('/')) && left < right);
    });
    for (const QString& folder : deepestFirst) {
        if (QFileInfo(folder).isDir()) {
            Core::Utils::RemoveEmptyDirectoriesUp(folder, stop);
        }
    }
}

} // namespace

struct ArchiveInstallUnit::Data
{
    QString archivePath;
    QString installFolder;
    QList<DataModel::CheckSum> checksums;
    QString verifiedSource;
    /// What this object extracted: the rollback of an install still knows its files when the package
    /// cache, and the list in it, went first.
    QList<QString> extracted;
    PackageManager::RemovalBackup* removalBackup = nullptr;

    void Extract(const QMap<QString, QString>& parameters);
};

ArchiveInstallUnit::ArchiveInstallUnit(const QString& archivePath,
                                       const QList<DataModel::CheckSum>& checksums,
                                       const QString& installFolder)
    : d(std::make_unique<Data>(Data{archivePath, installFolder, checksums, {}, {}}))
{
}

ArchiveInstallUnit::~ArchiveInstallUnit() = default;

void ArchiveInstallUnit::Data::Extract(const QMap<QString, QString>& parameters)
{
    QString destination = parameters.value(InstallDirKey);
    if (destination.isEmpty()) {
        destination = installFolder;
    }
    if (destination.isEmpty()) {
        throw Core::ArgumentException(QStringLiteral("INSTALLDIR parameter is not provided."));
    }
    const QString listFile = FileListPath(parameters);
    const std::unique_ptr<Core::Archive::IArchive> handler(
        Core::Archive::ArchiveFactory::CreateArchiveHandler(QStringLiteral("libarchive")));
    // The archive is extracted through the open file that was checked, never through its name again.
    QFile ownCheck(archivePath);
    QString source = verifiedSource;
    if (source.isEmpty()) {
        if (!QFileInfo(archivePath).isFile() || !ownCheck.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
            !Core::Utils::VerifyOpenFileChecksum(archivePath, ownCheck, checksums)) {
            throw Core::DataIntegrityViolationException(
                QStringLiteral("Failed to validate integrity of archive file %1, checksum is incorrect or "
                               "file is missing.")
                    .arg(archivePath));
        }
        source = PackageManager::VerifiedPayloadFiles::PathOfOpenFile(ownCheck);
    }
    Core::LogInfo(QStringLiteral("<ArchiveInstallUnit> Extracting the checked archive %1 to %2.")
                      .arg(archivePath, destination));
    handler->SetDigestChecked(!checksums.isEmpty());
    handler->Extract(source, destination);
    // A failed extraction has already been undone by the handler; it must not pass for an installed
    // package without files.
    if (handler->GetStatus() != Core::ReturnCode::Success) {
        const QString message = QStringLiteral("Failed to extract archive %1 to %2: %3")
                                    .arg(archivePath, destination, handler->GetErrorMessage());
        if (handler->IsMalformed()) {
            throw Core::MalformedPackageException(message);
        }
        throw Core::IO::IOException(message);
    }
    extracted = handler->GetFilesList();
    try {
        // Written even when it is empty, so that every installed package can be removed later.
        ExtractedFileList::Save(extracted, listFile);
    } catch (const Core::CoreException&) {
        // Files that no list records could never be removed again.
        extracted.clear();
        handler->Rollback();
        throw;
    }
}

void ArchiveInstallUnit::SetVerifiedSource(const QString& path)
{
    d->verifiedSource = path;
}

void ArchiveInstallUnit::SetRemovalBackup(PackageManager::RemovalBackup* backup)
{
    d->removalBackup = backup;
}

void ArchiveInstallUnit::Install(const QMap<QString, QString>& parameters)
{
    d->Extract(parameters);
}

void ArchiveInstallUnit::Repair(const QMap<QString, QString>& parameters)
{
    d->Extract(parameters);
}

void ArchiveInstallUnit::Remove(const QMap<QString, QString>& parameters)
{
    const QString listFile = FileListPath(parameters);
    QList<QString> files;
    try {
        files = ExtractedFileList::Load(listFile);
    } catch (const Core::IO::FileNotFoundException&) {
        if (d->extracted.isEmpty()) {
            Core::LogWarning(
                QStringLiteral("Extracted files list '%1' does not exist. Nothing to remove.").arg(listFile));
        } else {
            Core::LogWarning(QStringLiteral("Extracted files list '%1' does not exist. Removing the files "
                                            "extracted by this run.")
                                 .arg(listFile));
            files = d->extracted;
        }
    }
    QString installFolder = parameters.value(InstallDirKey);
    if (installFolder.isEmpty()) {
        installFolder = d->installFolder;
    }
    files = PathsInside(files, installFolder);
    PackageManager::RemovalBackup::RemovePaths(d->removalBackup, files);
    PruneEmptyFolders(files, installFolder);
    const QString folder = QFileInfo(listFile).absolutePath();
    if (d->removalBackup && QFileInfo::exists(listFile)) {
        d->removalBackup->SetAside({listFile});
    }
    if (QFileInfo::exists(listFile) && !QFile::remove(listFile)) {
        Core::LogWarning(QStringLiteral("Failed to remove %1").arg(listFile));
    }
    if (QFileInfo(folder).isDir()) {
        Core::Utils::RemoveEmptyDirectoriesUp(folder, QString());
    }
}

} // namespace BramoInstaller::InstallUnits
