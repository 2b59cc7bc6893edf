#include "packagemanager/sequence/CreatePackageCacheStep.h"

#include "core/exception/IOException.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/platform/FileSystem.h"
#include "core/utils/FileCopy.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "packagemanager/DataManager.h"
#include "packagemanager/sequence/PackageCacheFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace BramoInstaller::PackageManager::Sequence {

namespace {

const QString CachedManifestName = QStringLiteral("manifest.json");

// What lies in the cache is data only: readable by everyone, writable by its owner, never run from there.
void SetCacheFileMode(const QString& path)
{
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
}

// Writes bytes that were checked earlier in the run, whole or not at all, without following a link.
void WriteCheckedBytes(const QString& path, const QByteArray& bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (Core::Utils::IsPathMaliciousRecursive(folder) || !QDir().mkpath(folder)) {
        throw Core::IO::IOException(
            QStringLiteral("<CopyFileQ>: cannot create destination dir '%1'.").arg(folder));
    }
    const QString temporary = folder + QStringLiteral("/.bramo-copy-") +
                              QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tmp");
    QFile file(temporary);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
                         file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || !Platform::RenameReplacing(temporary, path)) {
        QFile::remove(temporary);
        throw Core::IO::IOException(QStringLiteral("Unable to write '%1'.").arg(path));
    }
}

} // namespace

CreatePackageCacheStep::CreatePackageCacheStep(DataManager* data, const QString& name)
    : BaseSequenceStep(data, name)
{
}

void CreatePackageCacheStep::Execute()
{
    Core::LogInfo(QStringLiteral("Starting step '%1'.").arg(name));
    const auto manifest = data->GetUnifiedPackageManifest();
    const QString manifestPath = data->GetUnifiedPackageManifestPath();
    const QString packageFolder = QFileInfo(manifestPath).absolutePath();
    const QString cacheFolder = GetPackageCacheFolder(data);
    Core::LogInfo(
        QStringLiteral("<CreatePackageCacheStep>: Unified package cache location is '%1'.").arg(cacheFolder));
    CheckPackageCacheFolder(data->GetUnifiedPackageCachePath(), cacheFolder);
    // The manifest is kept under the one name a later run looks for, whatever the package folder calls it.
    // The cache receives the bytes this run checked, never what the package folder holds by now.
    const QString cachedManifest = Core::Utils::CombinePaths(cacheFolder, CachedManifestName);
    const QString cachedSignature = Core::Utils::GetSignatureFilePath(cachedManifest);
    if (data->GetUnifiedPackageManifestBytes().isEmpty()) {
        Core::Utils::CopyFileQ(manifestPath, cachedManifest, true);
        Core::Utils::CopyFileQ(Core::Utils::GetSignatureFilePath(manifestPath), cachedSignature, true);
    } else {
        WriteCheckedBytes(cachedManifest, data->GetUnifiedPackageManifestBytes());
        WriteCheckedBytes(cachedSignature, data->GetUnifiedPackageSignatureBytes());
    }
    SetCacheFileMode(cachedManifest);
    SetCacheFileMode(cachedSignature);
    for (const DataModel::Payload& payload : manifest->GetPayloads()) {
        if (payload.GetCache()) {
            CachePayload(packageFolder, cacheFolder, payload.GetFileName());
        }
    }
    Core::LogInfo(QStringLiteral("Step '%1' completed.").arg(name));
}

void CreatePackageCacheStep::CachePayload(const QString& packageFolder, const QString& cacheFolder,
                                          const QString& fileName)
{
    const QString source = Core::Utils::CombinePaths(packageFolder, fileName);
    const QString target = Core::Utils::CombinePaths(cacheFolder, fileName);
    // A payload may lie in a sub-folder of its package; it is still never cached outside the cache.
    const QString cacheRoot = QFileInfo(cacheFolder).absoluteFilePath() + QLatin1Char('/');
    if (!QFileInfo(target).absoluteFilePath().startsWith(cacheRoot)) {
        throw Core::IO::IOException(
            QStringLiteral("Payload '%1' would be cached outside '%2'.").arg(fileName, cacheFolder));
    }
    const QString verified = data->GetVerifiedPayloads().GetVerifiedPath(source);
    Core::Utils::CopyFileQ(verified.isEmpty() ? source : verified, target, true);
    SetCacheFileMode(target);
}

void CreatePackageCacheStep::Rollback()
{
    Core::LogInfo(QStringLiteral("Starting step '%1' rollback.").arg(name));
    const QString cacheFolder = GetPackageCacheFolder(data);
    Core::LogInfo(
        QStringLiteral("<CreatePackageCacheStep>: unified package cache location is '%1'.").arg(cacheFolder));
    if (!QFileInfo::exists(cacheFolder)) {
        Core::LogInfo(QStringLiteral("<CreatePackageCacheStep>: '%1' does not exist.").arg(cacheFolder));
    } else if (!RemoveFolderTree(cacheFolder)) {
        Core::LogError(QStringLiteral("<CreatePackageCacheStep>: failed to remove '%1' ").arg(cacheFolder));
    } else {
        Core::LogInfo(QStringLiteral("<CreatePackageCacheStep>: '%1' is removed.").arg(cacheFolder));
    }
    Core::LogInfo(QStringLiteral("Step '%1' rollback completed.").arg(name));
}

} // namespace BramoInstaller::PackageManager::Sequence
