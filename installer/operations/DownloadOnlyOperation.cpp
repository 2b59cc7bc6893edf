/*
 * Supplies the texts of a download-only package step. Its execution just logs the manifest id and
 * emits Success before returning, so a listener must be connected before the step is executed.
 */
#include "installer/operations/DownloadOnlyOperation.h"

#include "core/log/Log.h"

namespace BramoInstaller::InstallClient::Operations {

PackageVerbTexts DownloadOnlyOperation::Texts() const
{
    PackageVerbTexts texts;
    texts.nameFormat = QStringLiteral("Download %1");
    texts.actionText = QStringLiteral("Downloading");
    texts.className = QStringLiteral("DownloadOnlyOperation");
    return texts;
}

void DownloadOnlyOperation::DoExecute()
{
    Core::LogInfo(QStringLiteral("Downloaded '%1'.").arg(ManifestId()));
    Q_EMIT Finished(OperationCompletionStatus::Success);
}

} // namespace BramoInstaller::InstallClient::Operations
