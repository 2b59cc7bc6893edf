#include "core/installclient/ManifestWrapper.h"

#include "core/installclient/IFileReceiver.h"
#include "core/log/Log.h"
#include "core/utils/FileSignature.h"

#include <QFileInfo>

namespace BramoInstaller::InstallClient::Detail {

void ReceiveManifestFiles(const ManifestReference& location, const QString& path, IFileReceiver& receiver)
{
    if (!location.signatureUrl.isEmpty() && !location.signatureChecksums.isEmpty() &&
        !receiver.ReceiveFile(Core::Utils::GetSignatureFilePath(path), location.signatureUrl,
                              location.signatureChecksums)) {
        throw Core::CoreException(
            QStringLiteral("Signature verification failed.\nUnable to obtain signature file for manifest %1.")
                .arg(path));
    }
    if (!receiver.ReceiveFile(path, location.url, location.checksums)) {
        throw Core::CoreException(
            QStringLiteral("Failed to load manifest file.\nUnable to obtain manifest file %1.").arg(path));
    }
}

void ThrowLoadFailure(const QString& path, const Core::CoreException& failure)
{
    Core::LogWarning(QStringLiteral("<ManifestWrapper>: Can not load manifest '%1', with error: '%2'")
                         .arg(path, failure.GetMessage()));
    throw Core::CoreException(failure.GetMessage());
}

QString AbsoluteFilePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

QString AbsoluteFolder(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace BramoInstaller::InstallClient::Detail
