// The statistics of a run: the run fields reset when the active product changes, and at the end of a run the
// table completed, dumped to the logs and handed to the usage-data sender and the legacy poster.

#include "installer/engine/Installer.h"

#include "core/constants/NameConstants.h"
#include "core/download/DownloadManager.h"
#include "core/download/OfflineMode.h"
#include "core/exception/CoreException.h"
#include "core/instances/InstallerInstance.h"
#include "core/instances/LocationInstances.h"
#include "core/log/Log.h"
#include "core/manifest/IDEIntegration.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/InstallStatus.h"
#include "core/statistics/NetworkSource.h"
#include "core/statistics/QARVStatSender.h"
#include "core/statistics/StatSender.h"
#include "core/statistics/StatisticsFields.h"
#include "core/statistics/TolmMapAnonymous.h"
#include "core/statistics/TolmPoster.h"
#include "core/utils/FileQueries.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "core/utils/Process.h"
#include "installer/engine/Proxy.h"
#include "installer/engine/StatisticsComponentIds.h"
#include "installer/engine/StatisticsKeys.h"
#include "installer/operations/ConvertEnumToString.h"
#include "installer/packages/Product.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <QSysInfo>

namespace BramoInstaller::InstallClient {

namespace {

void Write(const QString& key, const QString& value)
{
    Core::Stat::RegField({key, value});
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

/// The legacy "InstallStatus" and the "installStatus" texts of a run's status.
QPair<QString, QString> StatusTexts(ExecutionStatus status)
{
    switch (status) {
    case ExecutionStatus::Success:
        return {QStringLiteral("success"), QStringLiteral("success")};
    case ExecutionStatus::Rollback:
    case ExecutionStatus::Fail:
        return {QStringLiteral("fail"), QStringLiteral("fail")};
    case ExecutionStatus::SuccessWithFail:
        return {QStringLiteral("success"), QStringLiteral("successWithFail")};
    case ExecutionStatus::Cancel:
        return {QStringLiteral("cancel"), QStringLiteral("cancel")};
    default:
        return {};
    }
}

QString VersionOrEmpty(const DataModel::UnifiedPackageManifest* manifest)
{
    return manifest == nullptr ? QString() : manifest->GetVersion().ToString();
}

/// "notDetected" when the year is not among the versions, else "enabled" or "disabled" by its selection.
QString IntegrationState(const QList<Core::Version>& versions, const Core::Version& year, bool selected)
{
    if (!versions.contains(year)) {
        return QStringLiteral("notDetected");
    }
    return selected ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

void LogBoth(const QString& line)
{
    Core::LogUserInfo(line);
}

} // namespace

void Installer::ResetStatistics()
{
    Core::LogInfo(QStringLiteral("ResetStatistics: reset statistics fields on product change."));
    for (const QPair<QString, QString>& field : StatisticsKeys::RunFieldsAfterReset()) {
        Core::Stat::RegField(field);
    }
}

void Installer::SendStatistics(ExecutionStatus status)
{
    Q_EMIT StatisticsSendingStarted();
    if (activeProduct == nullptr) {
        Core::LogWarning(QStringLiteral("SendStatistics: activeProduct is NULL"));
        Q_EMIT StatisticsSendingFinished();
        return;
    }
    const Core::InstallMode runMode = GetInstallMode();
    QString modeName;
    try {
        modeName = ConvertEnumToString(static_cast<int>(runMode), Core::InstallModeNames());
    } catch (const Core::CoreException& exception) {
        Core::LogWarning(QStringLiteral("SendStatistics: exception occured during conversion of install mode "
                                        "'%1' to string: '%2'")
                             .arg(static_cast<int>(runMode))
                             .arg(exception.GetMessage()));
        Q_EMIT StatisticsSendingFinished();
        return;
    }
    try {
        WriteRunStatistics(status, runMode, modeName);
        if (!SendCompletedStatistics(runMode)) {
            // Nothing was handed to a sender whose answer is awaited: the front end need not wait.
            Q_EMIT StatisticsSendingFinished();
        }
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("SendStatistics: Exception occured during statistics sending: '%1'")
                           .arg(exception.GetMessage()));
        Q_EMIT StatisticsSendingFinished();
    } catch (...) {
        Core::LogError(
            QStringLiteral("SendStatistics: Unknown exception occured during statistics sending."));
        Q_EMIT StatisticsSendingFinished();
    }
}

void Installer::WriteRunStatistics(ExecutionStatus status, Core::InstallMode runMode, const QString& modeName)
{
    const auto [legacyStatus, statusText] = StatusTexts(status);
    const DataModel::UnifiedPackageManifest* manifest = activeProduct->GetManifest();
    const DataModel::LocalizedResource resource =
        (manifest == nullptr ? DataModel::Display() : manifest->GetDisplay())
            .GetLocalizedResource(QStringLiteral("en-us"));
    const QString title = resource.GetTitle();

    const QString installationLocation = Core::Utils::GetAbsoluteNativePath(GetInstallationLocation());
    const QString downloadLocation = Core::Utils::GetAbsoluteNativePath(GetDefaultDownloadLocation());
    const QString cacheLocation = Core::Utils::GetAbsoluteNativePath(GetDownloadCacheLocation());
    const QString logFile = Core::Log::GetLogFilePath(false);
    const QString logFolder = Core::Utils::GetAbsoluteNativePath(QFileInfo(logFile).absolutePath());

    Write(QStringLiteral("ProductName"), title + QLatin1Char(' ') + resource.GetVersion());
    Write(QStringLiteral("InstallStatus"), legacyStatus);
    Write(QStringLiteral("Platform"), Core::Stat::GetPlatformName());
    Write(QStringLiteral("PackageId"), manifest == nullptr ? QString() : manifest->GetObjectId());
    Write(QStringLiteral("ProductTag"), QString());
    Write(QStringLiteral("LicenseType"), QString());
    Write(QStringLiteral("SupportCode"), QString());
    Write(QStringLiteral("InstallMode"), modeName);

    Write(QStringLiteral("installerVersion"), GetInstallerVersion().ToString());
    Write(QStringLiteral("packageManagerVersion"), GetPackageManagerVersion().ToString());
    Write(QStringLiteral("productId"), manifest == nullptr ? QString() : manifest->GetId());
    Write(QStringLiteral("productVersion"), VersionOrEmpty(manifest));
    Write(QStringLiteral("productObjectId"), manifest == nullptr ? QString() : manifest->GetObjectId());
    Write(QStringLiteral("productName"), title);
    Write(QStringLiteral("installMode"), modeName);
    Write(QStringLiteral("installStatus"), statusText);
    Write(QStringLiteral("elevatedMode"),
          Core::Utils::IsUserAdmin() ? QStringLiteral("admin") : QStringLiteral("user"));
    Write(QStringLiteral("ignoreErrors"), Flag(ignoreErrors));

    const QMap<QString, QString> fields = Core::Stat::FieldsSnapshot();
    if (fields.value(QStringLiteral("preInstalledProducts")).isEmpty()) {
        Write(QStringLiteral("preInstalledProducts"), GetInstalledProductsObjectIds().join(QLatin1Char(';')));
    }
    if (runMode == Core::InstallMode::Update) {
        Write(QStringLiteral("defaultSelection"), QStringLiteral("0"));
    }
    Write(QStringLiteral("defaultInstance"),
          Flag(installerInstance != nullptr && installerInstance->IsDefaultInstance()));
    Write(QStringLiteral("instancesCount"),
          QString::number(locationInstances == nullptr ? 0 : locationInstances->GetIds().size()));

    const bool downloadOnly = runMode == Core::InstallMode::Download;
    const bool update = runMode == Core::InstallMode::Update;
    if (downloadOnly) {
        Write(QStringLiteral("defaultDownloadPath"), Flag(downloadLocation == defaultDownloadLocation));
        Write(QStringLiteral("downloadPathLength"), QString::number(downloadLocation.size()));
    } else if (!update) {
        Write(QStringLiteral("defaultInstallPath"),
              Flag(installationLocation == defaultInstallationLocation));
        Write(QStringLiteral("installPathLength"), QString::number(installationLocation.size()));
        Write(QStringLiteral("installPathLocked"), Flag(IsInstallationDirectoryLocked()));
    }
    Write(QStringLiteral("defaultDownloadCachePath"), Flag(cacheLocation == defaultDownloadCacheLocation));
    Write(QStringLiteral("downloadCachePathLength"), QString::number(cacheLocation.size()));
    Write(QStringLiteral("logPathLength"), QString::number(logFile.size()));
    Write(QStringLiteral("installSize"), QString::number(GetInstallationSize()));
    Write(QStringLiteral("downloadSize"), QString::number(GetDownloadSize()));

    const QString volumePath = downloadOnly ? downloadLocation : update ? logFolder : installationLocation;
    if (fields.value(QStringLiteral("diskSpace"), QStringLiteral("0")).toLongLong() == 0) {
        try {
            Write(QStringLiteral("diskSpace"), QString::number(Core::Utils::GetFreeDiskSpace(volumePath)));
        } catch (const Core::CoreException& exception) {
            Core::LogError(QStringLiteral("SendStatistics: Exception occured during diskSpace obtain: '%1'")
                               .arg(exception.GetMessage()));
        } catch (...) {
            Core::LogError(
                QStringLiteral("SendStatistics: Unknown exception occured during diskSpace obtain."));
        }
    }

    const auto variable = [this](const QString& name) {
        return metaVariables->GetValue(name, false).toString();
    };
    Write(QStringLiteral("operatingSystem"), variable(Core::Constants::OperatingSystemFriendlyName));
    Write(QStringLiteral("operatingSystemType"), variable(Core::Constants::OperatingSystemType));
    Write(QStringLiteral("operatingSystemName"), variable(Core::Constants::OperatingSystemFamily));
    Write(QStringLiteral("operatingSystemVersion"), variable(Core::Constants::OperatingSystemVersion));
    Write(QStringLiteral("operatingSystemArchitecture"), variable(Core::Constants::HostArchitecture));
    Write(QStringLiteral("systemKernelVersion"), QSysInfo::kernelVersion());
    Write(QStringLiteral("longPathSupport"), Flag(Core::Utils::IsLongPathsEnabled()));
    Write(QStringLiteral("fileSystemType"),
          QString::fromUtf8(QStorageInfo(Core::Utils::GetFirstExistingPath(volumePath)).fileSystemType()));

    if (!proxy) {
        Write(QStringLiteral("proxy"), QStringLiteral("noProxy"));
    } else {
        switch (proxy->GetMode()) {
        case ProxyConfiguration::SystemProxy:
            Write(QStringLiteral("proxy"), QStringLiteral("system"));
            break;
        case ProxyConfiguration::NoProxy:
            Write(QStringLiteral("proxy"), QStringLiteral("noProxy"));
            break;
        case ProxyConfiguration::CustomProxy:
            Write(QStringLiteral("proxy"), QStringLiteral("user"));
            break;
        }
    }

    if (!downloadOnly && !update) {
        WriteVisualStudioStatistics();
    }
    Write(QStringLiteral("eclipseIntegration"), DataModel::EclipseSourceToString(GetEclipseSource()));
    Write(QStringLiteral("xcodeIntegration"), DataModel::XCodeSourceToString(GetXcodeSource()));
}

void Installer::WriteVisualStudioStatistics()
{
    try {
        const QList<Core::Version> visualStudio = GetVisualStudioVersions();
        const QList<Core::Version> buildTools = GetVisualStudioBuildToolsVersions();
        for (const QString& yearText : StatisticsKeys::VisualStudioYears) {
            const Core::Version year(yearText);
            Write(StatisticsKeys::WithYear(QStringLiteral("visualStudio"), yearText,
                                           QStringLiteral("Integration")),
                  IntegrationState(visualStudio, year,
                                   visualStudio.contains(year) && IsVisualStudioVersionSelected(year)));
            Write(
                StatisticsKeys::WithYear(QStringLiteral("buildTools"), yearText,
                                         QStringLiteral("Integration")),
                IntegrationState(buildTools, year,
                                 buildTools.contains(year) && IsVisualStudioBuildToolsVersionSelected(year)));
        }
        CollectVisualStudioStatistics(false);
    } catch (const Core::CoreException& exception) {
        Core::LogError(
            QStringLiteral("SendStatistics: Exception occured during visual studio data collection: '%1'")
                .arg(exception.GetMessage()));
    } catch (...) {
        Core::LogError(QStringLiteral(
            "SendStatistics: Unknown exception occured during visual studio data collection."));
    }
}

bool Installer::SendCompletedStatistics(Core::InstallMode runMode)
{
    const QMap<QString, QString> fields = Core::Stat::FieldsSnapshot();
    const QMap<QString, QString> record = Core::Stat::TolmMapAnonymous().Map(fields);
    const QString separator(100, QLatin1Char('-'));
    LogBoth(separator);
    LogBoth(QStringLiteral("Anonymous statistics fields: "));
    for (auto entry = record.cbegin(); entry != record.cend(); ++entry) {
        if (entry.key() != QStringLiteral("EventKey")) {
            LogBoth(QStringLiteral("    %1 = '%2'").arg(entry.key(), entry.value()));
        }
    }
    LogBoth(separator);

    if (Core::DownloadManager::IsInternetConnectionSuppressed()) {
        LogBoth(QStringLiteral("Sending statistics is cancelled due to Internet connection is suppressed"));
        return false;
    }
    const bool external = Core::Stat::IsExternalSource();
    if (runMode == Core::InstallMode::None || runMode == Core::InstallMode::ConsoleWriter) {
        return false;
    }

    // The user's answer decides for both senders: only Yes sends anything.
    const auto consent = static_cast<Core::Stat::ConsentStatus>(static_cast<int>(GetUlvenorConsentStatus()));
    const QStringList components = CollectStatisticsComponentIds(activeProduct->GetGraph(), runMode);
    {
        Core::Stat::QARVStatSender sender(
            usageDataLibraryFolder.isEmpty() ? Core::Utils::GetApplicationDirPath() : usageDataLibraryFolder);
        sender.Send(fields, components, consent);
    }

    if (!external) {
        Core::LogInfo(QStringLiteral("SendStatistics: Anonymous statistics was not sent: ExternalSource=%1, "
                                     "RegularMode=%2")
                          .arg(0)
                          .arg(1));
        return false;
    }
    Core::LogInfo(QStringLiteral("SendStatistics: Sending anonymous"));
    Core::Stat::TolmMapAnonymous mapper;
    Core::Stat::TolmPoster poster;
    Core::DownloadManager::IReplyRequest* reply =
        Core::Stat::StatSender(&mapper, &poster).Send(fields, downloadManager.get(), consent);
    if (reply == nullptr) {
        Core::LogInfo(QStringLiteral("SendStatistics: response is NULL"));
        return false;
    }
    // The reply is ours; it goes with the engine if the answer never comes.
    reply->setParent(this);
    connect(reply, &Core::DownloadManager::IReplyRequest::finished, reply,
            [this, reply](const Core::DownloadManager::NetResponse& response) {
                Core::LogInfo(
                    QStringLiteral("SendStatistics: sending anonymous statistics finished with result %1")
                        .arg(static_cast<int>(response.code)));
                Q_EMIT StatisticsSendingFinished();
                reply->deleteLater();
            });
    return true;
}

} // namespace BramoInstaller::InstallClient
