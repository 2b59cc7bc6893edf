#include "core/installclient/FileSizes.h"

#include "core/utils/FileSignature.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient {

namespace {

qint64 SizeOf(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : 0;
}

} // namespace

FileSizes FileSizes::OfFile(const QString& path)
{
    return FileSizes(SizeOf(path), SizeOf(Core::Utils::GetSignatureFilePath(path)));
}

} // namespace BramoInstaller::InstallClient
