// A run of the installer: the strategy of the chosen mode, configured and started on the worker thread,
// resumed and rolled back on the front end's request; and the requests that go to the product update
// checker.

#include "installer/engine/Installer.h"

#include "core/download/DownloadManager.h"
#include "core/exception/InvalidOperationException.h"
#include "core/instances/InstallerInstance.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/FileQueries.h"
#include "core/utils/PathUtils.h"
#include "installer/engine/Proxy.h"
#include "installer/operations/ConvertEnumToString.h"
#include "installer/operations/PackageManager.h"
#include "installer/operations/RestartRequirement.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/strategies/DownloadOnlyStrategy.h"
#include "installer/strategies/InstallStrategy.h"
#include "installer/strategies/RemoveStrategy.h"
#include "installer/strategies/RepairStrategy.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

namespace BramoInstaller::InstallClient {

namespace {

using InstallerState::BaseStrategy;
using InstallerState::IInstallStrategy;

/// The mode's name from the install-mode name table, or its number when the table has none.
QString ModeName(Core::InstallMode mode)
{
    try {
        return ConvertEnumToString(static_cast<int>(mode), Core::InstallModeNames());
    } catch (const Core::CoreException&) {
        return QString::number(static_cast<int>(mode));
    }
}

QString AbsoluteNative(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

BaseStrategy* Installer::CreateStrategy(Core::InstallMode forMode)
{
    switch (forMode) {
    case Core::InstallMode::Install:
    case Core::InstallMode::Modify:
        return new InstallerState::InstallStrategy();
    case Core::InstallMode::Repair:
        return new InstallerState::RepairStrategy();
    case Core::InstallMode::Remove:
        return new InstallerState::RemoveStrategy();
    case Core::InstallMode::Download:
        return new InstallerState::DownloadOnlyStrategy();
    default:
        return nullptr;
    }
}

void Installer::ReplaceStrategy(BaseStrategy* next)
{
    if (strategy != nullptr) {
        // Once moved, the strategy belongs to the worker thread's event loop and is deleted there.
        if (strategyOnWorker) {
            strategy->deleteLater();
        } else {
            delete strategy;
        }
    }
    strategy = next;
    strategyOnWorker = false;
}

void Installer::SetMode(Core::InstallMode newMode)
{
    if (newMode == mode) {
        Core::LogInfo(QStringLiteral("Mode has already been set to %1. No change.").arg(ModeName(newMode)));
        return;
    }
    mode = newMode;
    Core::LogUserInfo(QStringLiteral("Mode %1 is set.").arg(ModeName(newMode)));
    Q_EMIT installModeChanged();
    ReplaceStrategy(CreateStrategy(newMode));
    // A product loaded before its mode was chosen has its graph marked for the new mode now. The mode is
    // set either way: a graph that cannot be marked is logged and the request for the run answers later.
    if (newMode != Core::InstallMode::None && activeProduct != nullptr &&
        activeProduct->GetGraph() != nullptr) {
        try {
            ApplyDefaultFilters();
        } catch (const Core::CoreException& exception) {
            Core::LogError(QStringLiteral("SetMode: default filters of mode %1 failed: '%2'")
                               .arg(ModeName(newMode), exception.GetMessage()));
        }
    }
}

void Installer::StartInstallation()
{
    // A restart asked for by an earlier run of this process is not this run's.
    Operations::RestartRequirement::Clear();
    for (const char* field :
         {"diskSpace", "totalInstallDuration", "downloadDuration", "completeSessionDuration"}) {
        Core::Stat::RegField({QLatin1String(field), QStringLiteral("0")});
    }
    Core::Stat::RegField({QStringLiteral("preInstalledProducts"), GetInstalledProductsObjectIds().join(';')});

    if (mode != Core::InstallMode::Download) {
        try {
            CollectVisualStudioStatistics(true);
        } catch (const Core::CoreException& exception) {
            Core::LogError(
                QStringLiteral(
                    "StartInstallation: Exception occured during visual studio data collection: '%1'")
                    .arg(exception.GetMessage()));
        } catch (...) {
            Core::LogError(QStringLiteral(
                "StartInstallation: Unknown exception occured during visual studio data collection."));
        }
    }
    try {
        const QString volume =
            mode == Core::InstallMode::Download ? GetDefaultDownloadLocation() : GetInstallationLocation();
        Core::Stat::RegField(
            {QStringLiteral("diskSpace"), QString::number(Core::Utils::GetFreeDiskSpace(volume))});
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("StartInstallation: Exception occured during diskSpace obtain: '%1'")
                           .arg(exception.GetMessage()));
    } catch (...) {
        Core::LogError(
            QStringLiteral("StartInstallation: Unknown exception occured during diskSpace obtain."));
    }
    LoadUlvenorConsentStatusFile(false);

    // Nothing that fails to start a run reaches the front end as an exception: it hears Fail.
    try {
        StartStrategy();
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("<Installer>: Exception occured during start of installation: '%1'")
                           .arg(exception.GetMessage()));
        Q_EMIT installationCompleted(ExecutionStatus::Fail);
    } catch (...) {
        Core::LogError(
            QStringLiteral("<Installer>: Unknown exception occured during start of installation."));
        Q_EMIT installationCompleted(ExecutionStatus::Fail);
    }
}

void Installer::StartStrategy()
{
    if (strategy == nullptr) {
        Core::LogError(QStringLiteral("Installer mode is not set. Nothing to start."));
        Q_EMIT installationCompleted(ExecutionStatus::Fail);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(assignedDownloadLocationMutex);
        assignedDownloadLocation.clear();
    }
    strategy->ResetPointOfNoReturn();
    // A strategy started again must not report everything twice.
    disconnect(strategy, nullptr, this, nullptr);
    connect(strategy, &IInstallStrategy::OperationStarted, this, &IInstaller::installOperationStarted);
    connect(strategy, &IInstallStrategy::WaitingForPackage, this, &IInstaller::WaitingForPackage);
    connect(strategy, &IInstallStrategy::OperationProgressChanged, this,
            &IInstaller::installOperationProgressChanged);
    connect(
        strategy, &IInstallStrategy::DownloadLocationResultAssigned, this,
        [this](const QString& path) {
            const std::lock_guard<std::mutex> lock(assignedDownloadLocationMutex);
            assignedDownloadLocation = path;
        },
        Qt::DirectConnection);

    if (!installerInstance || !installerManifest) {
        throw Core::InvalidOperationException(
            QStringLiteral("<Installer>: Cannot start installation: installation instance is not created."));
    }
    const QString installerCache = InstallerCacheRoot();
    Core::LogDebug(QStringLiteral("Setting to strategy instanceId '%1'").arg(instanceId));
    strategy->SetInstanceId(instanceId);
    strategy->SetCacheLocations(installerCache, GetDownloadCacheLocation());
    strategy->SetPackageCacheLocation(packageManager ? UnifiedPackagesCachePath() : QString());

    if (activeProduct == nullptr) {
        Core::LogError(QStringLiteral(
            "<Installer>: Cannot read active product graph and package: active product is null."));
        Q_EMIT installationCompleted(ExecutionStatus::Fail);
        return;
    }
    metaVariables->ResetValues();
    CalculateARPData();
    Core::LogUserInfo(QStringLiteral("Product installation directory is %1").arg(GetInstallationLocation()));
    const qint64 downloadSize = GetDownloadSize();
    if (downloadSize > 0) {
        Core::LogUserInfo(QStringLiteral("Product download size required: %1 bytes").arg(downloadSize));
    }
    const qint64 installationSize = GetInstallationSize();
    if (installationSize > 0) {
        Core::LogUserInfo(
            QStringLiteral("Product installation size required: %1 bytes").arg(installationSize));
    }
    Package* package = activeProduct->GetPackage();
    if (package != nullptr) {
        package->ResolveEmbeddedEclipsePath();
        LogIDEIntegration();
    }

    strategy->SetInstallerId(installerManifest->GetId());
    strategy->SetPackage(package);
    strategy->SetGraph(activeProduct->GetGraph());
    strategy->SetDownloadManager(downloadManager.get());
    strategy->SetProxy(GetProxy());
    strategy->SetIgnoreErrors(ignoreErrors);
    if (packageManager != nullptr) {
        strategy->SetPackageManagerPath(AbsoluteNative(packageManager->GetExecutablePath()));
        strategy->SetPackageManagerChecksums(packageManager->GetExecutableChecksums());
        strategy->SetCacheDatabase(packageManager->GetCacheDatabase());
    } else {
        Core::LogWarning(
            QStringLiteral("<Installer>: Mervik is not initialized; the run has no package manager."));
    }
    strategy->SetDownloadLocation(GetDefaultDownloadLocation());

    connect(strategy, &IInstallStrategy::ReadyToStart, this, &IInstaller::ReadyToStartInstallation);
    connect(strategy, &IInstallStrategy::ExecutionCompleted, this, &IInstaller::installationCompleted);
    connect(strategy, &IInstallStrategy::DownloadProgress, this, &IInstaller::DownloadProgress);
    connect(strategy, &IInstallStrategy::DownloadRetrying, this, &IInstaller::DownloadRetrying);
    connect(strategy, &IInstallStrategy::ConnectionError, this, &IInstaller::connectionFailed);
    connect(strategy, &IInstallStrategy::PayloadDownloadFailed, this, &IInstaller::PayloadDownloadFailed);
    connect(strategy, &IInstallStrategy::FileIntegrityCheckProgress, this,
            &IInstaller::FileIntegrityCheckProgress);

    if (!strategyOnWorker) {
        AdoptWorker(strategy);
        strategyOnWorker = true;
    }
    // Queued, so the run starts on the worker thread once this call has returned.
    QMetaObject::invokeMethod(strategy, "Execute", Qt::QueuedConnection);
}

void Installer::ResumeInstallation()
{
    Core::LogInfo(QStringLiteral("Installer resume installation"));
    if (strategy == nullptr) {
        Core::LogError(
            QStringLiteral("Installer failed to resume installation. Installer mode is not specified"));
        return;
    }
    strategy->Resume();
}

bool Installer::StartRollback()
{
    Core::LogInfo(QStringLiteral("Installer start rollback"));
    if (strategy == nullptr) {
        Core::LogError(QStringLiteral("Installer failed to start rollback. Installer mode is not specified"));
        return false;
    }
    Q_EMIT rollbackUnavailable();
    strategy->Stop();
    // A stop that is taken keeps the run from passing its point of no return; one that is not came after it.
    return !strategy->HasPassedPointOfNoReturn();
}

void Installer::StopLoading()
{
    Core::LogInfo(QStringLiteral("Installer stop loading"));
    downloadManager->RefuseBlockingDownloads();
    loadingTask.waitForFinished();
}

void Installer::StartProductUpdateCheck()
{
    Q_EMIT StartCheckOfProductUpdate(productsPool.get());
}

void Installer::StopProductUpdateCheck()
{
    Q_EMIT StopCheckOfProductUpdate();
}

void Installer::StartProductUpdateDownload(const Index& index)
{
    Q_EMIT StartOfProductUpdateDownload(index);
}

void Installer::StopProductUpdateDownload()
{
    Q_EMIT StopOfProductUpdateDownload();
}

void Installer::ResumeProductUpdateDownloadRequest()
{
    Q_EMIT ResumeProductUpdateDownload();
}

} // namespace BramoInstaller::InstallClient
