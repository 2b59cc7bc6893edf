#include "packagemanager/VerifiedPayloadFiles.h"

#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::PackageManager {

namespace {

QString KeyOf(const QString& path)
{
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

} // namespace

VerifiedPayloadFiles::VerifiedPayloadFiles() = default;
VerifiedPayloadFiles::~VerifiedPayloadFiles() = default;

bool VerifiedPayloadFiles::Verify(const QString& path, const QList<DataModel::CheckSum>& checksums)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        Core::LogWarning(QStringLiteral("<VerifyFileChecksum>: file '%1' does not exist.").arg(path));
        return false;
    }
    if (!Core::Utils::VerifyOpenFileChecksum(path, *file, checksums)) {
        return false;
    }
    files.insert(KeyOf(path), std::move(file));
    return true;
}

QString VerifiedPayloadFiles::GetVerifiedPath(const QString& path) const
{
    const auto found = files.constFind(KeyOf(path));
    return found == files.constEnd() ? QString() : PathOfOpenFile(*found.value());
}

QString VerifiedPayloadFiles::PathOfOpenFile(const QFile& file)
{
    // Opening the descriptor's entry opens the very file the descriptor holds, not what its name holds now.
    return QStringLiteral("/proc/self/fd/%1").arg(file.handle());
}

} // namespace BramoInstaller::PackageManager
