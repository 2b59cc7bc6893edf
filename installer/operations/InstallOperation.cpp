#include "installer/operations/InstallOperation.h"

#include "core/commandline/CommandLineBuilder.h"
#include "core/log/Log.h"
#include "core/manifest/Manifest.h"
#include "core/utils/PathUtils.h"
#include "installer/operations/IProxyEnvironment.h"
#include "installer/operations/RemoveOperation.h"

namespace BramoInstaller::InstallClient::Operations {

PackageVerbTexts InstallOperation::Texts() const
{
    return {QStringLiteral("install"),
            QStringLiteral("Install %1"),
            QStringLiteral("Installing"),
            QStringLiteral("Installation of '%1'."),
            QStringLiteral("Install process finished with status %1 and exit code %2."),
            QStringLiteral("Installation of component has failed.\nComponent id: %1\nName: %2\nVersion: %3."),
            QStringLiteral("InstallOperation")};
}

void InstallOperation::AddVerbOptions(Core::CommandLine::CommandLineBuilder& builder) const
{
    if (!downloadCache.isEmpty()) {
        builder.SetDownloadCache(downloadCache);
    }
    if (!installerCacheRoot.isEmpty()) {
        builder.SetInstallerCache(Core::Utils::CombinePaths(installerCacheRoot, installerObjectId));
    }
    if (!installerId.isEmpty()) {
        builder.SetInstallerId(installerId);
    }
    if (!packageId.isEmpty()) {
        builder.SetPackage(packageId, packageVersion);
    }
    if (!installDir.isEmpty()) {
        builder.SetInstallDir(installDir, installDirId);
    }
    if (ignoreErrors) {
        builder.SetIgnoreErrors();
    }
}

void InstallOperation::PrepareProcess(QProcess& started)
{
    if (proxy != nullptr && !proxy->GetHost().isEmpty()) {
        started.setProcessEnvironment(proxy->GetProcessEnvironment());
        // Only the first start goes through the proxy the run began with.
        proxy = nullptr;
    }
}

void InstallOperation::DoRollback()
{
    Core::LogInfo(QStringLiteral("Rolling back of '%1'.").arg(GetId()));
    const QString productObjectId =
        DataModel::Manifest::GenerateObjectId(productId, productVersion.ToString(), productLanguage);
    auto* removal = new RemoveOperation(productObjectId, preAction, nullptr);
    // Parented, so a removal still running when this operation goes away goes with it.
    removal->setParent(this);
    removal->SetPackageManagerPath(packageManagerPath);
    removal->SetPackageManagerChecksums(packageManagerChecksums);
    removal->SetComponentManifest(manifest, componentManifestPath);
    removal->SetProduct(productId, productVersion, productLanguage);
    removal->SetSessionId(rollbackSessionId);
    removal->SetInstance(instance);
    connect(removal, &IOperation::Finished, this, &InstallOperation::RollbackFinished, Qt::QueuedConnection);
    connect(removal, &IOperation::Finished, removal, &QObject::deleteLater, Qt::QueuedConnection);
    removal->Execute();
}

void InstallOperation::RollbackFinished(OperationCompletionStatus status)
{
    RunGuarded([this, status] {
        Core::LogInfo(QStringLiteral("Rollback of install process finished with status %1.")
                          .arg(static_cast<int>(status)));
        RunPostAction(
            [status](IPostOperationAction& action) { action.OnRollbackFinished(static_cast<int>(status)); });
        Q_EMIT Finished(status);
    });
}

} // namespace BramoInstaller::InstallClient::Operations
