#include "bootstrapper/Bootstrapper.h"

#include "bootstrapper/InstallUnitData.h"
#include "bootstrapper/steps/DownloadFolders.h"
#include "bootstrapper/steps/Step.h"
#include "core/commandline/CommandLineParserBase.h"
#include "core/commandline/ScopedProxyEnvironment.h"
#include "core/constants/NameConstants.h"
#include "core/download/DownloadManager.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/BootstrapperManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/OperatingSystemSearcher.h"
#include "core/prerequisites/IPreRequisite.h"
#include "core/prerequisites/PreRequisiteFreeDiskSpace.h"
#include "core/prerequisites/PreRequisitePermission.h"
#include "core/prerequisites/PreRequisiteRequireAdminRights.h"
#include "core/prerequisites/PreRequisiteRequireNoOtherBramoInstall.h"
#include "core/prerequisites/PreRequisiteSupportedOS.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"
#include "core/utils/Process.h"

#include <QFileInfo>
#include <QMetaType>

namespace BramoInstaller::Bootstrapper {

namespace {

const QString Tag = QStringLiteral("<Bootstrapper> ");

// The maker's support page; a setting with this default, as every address the programs use.
QString DefaultSupportUrl()
{
    return QStringLiteral("https://support.bramo.example/installer");
}

} // namespace

Bootstrapper& Bootstrapper::Instance()
{
    static Bootstrapper instance;
    return instance;
}

Bootstrapper::Bootstrapper()
    : downloadManager(std::make_unique<Core::DownloadManager::DownloadManager>()),
      metaVariables(std::make_unique<MetaVariables::MetaVariablesManager>())
{
    qRegisterMetaType<Core::DownloadManager::NetResponse>("NetResponse");
    qRegisterMetaType<Core::DownloadManager::Job>("Job");
}

Bootstrapper::~Bootstrapper() = default;

bool Bootstrapper::LoadData()
{
    return LoadDataFrom(
        Core::Utils::CombinePaths(Core::Utils::GetApplicationDirPath(), QStringLiteral("bootstrapper.json")));
}

bool Bootstrapper::LoadDataFrom(const QString& manifestPath)
{
    manifestLoaded = dataManager.Load(manifestPath, noAdminRightsNeeded) != DataManager::Failed;
    metaVariables->SetValue(Core::Constants::Payload, QFileInfo(manifestPath).absolutePath());
    if (manifestLoaded) {
        Core::LogInfo(QStringLiteral("Bootstrapper manifest is loaded"));
    }
    return manifestLoaded;
}

QList<std::pair<QString, QString>> Bootstrapper::GetFailedPreRequisites() const
{
    QList<std::pair<QString, QString>> failures;
    for (const PreRequisiteManager::PreRequisiteResult& result : failedResults) {
        failures.append({result.GetPreRequisiteTitle(), result.GetPreRequisiteDescription()});
    }
    return failures;
}

void Bootstrapper::ClearProxy()
{
    proxyText.fill(QLatin1Char(' '));
    proxyText.clear();
}

QString Bootstrapper::GetSupportUrl() const
{
    const QString configured = qEnvironmentVariable("BRAMO_SUPPORT_URL");
    return configured.isEmpty() ? DefaultSupportUrl() : configured;
}

void Bootstrapper::RemoveLeftoversOfEndedRuns(const QString& runsFolder) const
{
    QStringList unitIds;
    for (const std::shared_ptr<InstallUnitData>& unit : dataManager.GetInstallUnits()) {
        if (const std::shared_ptr<DataModel::Manifest> manifest = unit->GetPackageManifest()) {
            unitIds.append(manifest->GetId());
        }
    }
    RemoveDownloadsOfEndedRuns(runsFolder, unitIds);
}

void Bootstrapper::InitializePreRequisites()
{
    using namespace PreRequisiteManager;
    prerequisites.clear();
    const QMap<QString, DataModel::PreRequisiteMessage> messages;
    const QHash<QString, qint64> space = dataManager.GetRequiredSpace();
    prerequisites.append(std::make_shared<PreRequisiteFreeDiskSpace>(messages, space));
    if (installMode != Core::InstallMode::Update) {
        prerequisites.append(std::make_shared<PreRequisiteRequireNoOtherBramoInstall>(messages));
    }
    prerequisites.append(std::make_shared<PreRequisitePermission>(messages, space.keys()));
    const std::shared_ptr<DataModel::BootstrapperManifest> manifest = dataManager.GetBootstrapperManifest();
    const bool adminRequired = manifest && manifest->GetAdminRightsRequired() && !noAdminRightsNeeded;
    prerequisites.append(std::make_shared<PreRequisiteRequireAdminRights>(messages, adminRequired));
    const DataModel::SupportedOperatingSystem supported =
        manifest ? manifest->GetPreRequisites().GetSupportedOperatingSystem()
                 : DataModel::SupportedOperatingSystem();
    prerequisites.append(std::make_shared<PreRequisiteSupportedOS>(messages, supported));
    Core::LogInfo(QStringLiteral("Bootstrapper prerequisites are initialized"));
}

void Bootstrapper::CheckPreRequisites()
{
    InitializePreRequisites();
    metaVariables->AddSearcher(std::make_shared<MetaVariables::OperatingSystemSearcher>(metaVariables.get()));
    failedResults.clear();
    Core::LogInfo(QString());
    Core::LogInfo(Tag + QStringLiteral("CHECKING PREREQUISITES IS STARTED"));
    for (const std::shared_ptr<PreRequisiteManager::IPreRequisite>& prerequisite : prerequisites) {
        try {
            const QHash<QString, PreRequisiteManager::PreRequisiteResult> results =
                prerequisite->Execute(*metaVariables, Core::InstallMode::Install,
                                      DataModel::PreRequisiteSequence::AfterLoading, {});
            bool failed = false;
            for (const PreRequisiteManager::PreRequisiteResult& result : results) {
                if (result.IsNull()) {
                    continue;
                }
                failed = true;
                Core::LogWarning(
                    Tag + QStringLiteral("Prerequisite '%1' has an error!").arg(prerequisite->GetName()));
                const QString description = result.GetPreRequisiteDescription();
                Core::LogWarning(Tag + QStringLiteral("The error descriptions of the '%1' prerequisite:%2")
                                           .arg(result.GetId(), description));
                for (const QString& line : description.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                    Core::LogWarning(Tag + QStringLiteral("* '%1'").arg(line));
                }
                failedResults.append(result);
            }
            if (!failed) {
                Core::LogInfo(Tag +
                              QStringLiteral("Prerequisite '%1' is correct!").arg(prerequisite->GetName()));
            }
        } catch (const Core::CoreException& exception) {
            Core::LogError(QStringLiteral("Exception occured during prerequisite check: '%1'")
                               .arg(exception.GetMessage()));
        }
    }
    Core::LogInfo(Tag + QStringLiteral("CHECKING PREREQUISITES IS FINISHED"));
    if (failedResults.isEmpty()) {
        Q_EMIT requirementsMet();
    } else {
        Q_EMIT requirementsNotMet();
    }
}

QString Bootstrapper::ProxyTestUrl() const
{
    const QList<std::shared_ptr<InstallUnitData>> units = dataManager.GetInstallUnits();
    if (units.isEmpty() || !units.first()->GetUnitManifest()) {
        return QString();
    }
    const QList<DataModel::Payload> payloads = units.first()->GetUnitManifest()->GetPayloads();
    return payloads.isEmpty() ? QString() : payloads.first().GetUrl();
}

void Bootstrapper::SetProxySettings(bool useSystemProxy, QString customHost, ushort customHostPort,
                                    QString customHostLogin, QString customHostPassword)
{
    ClearProxy();
    const QString testUrl = ProxyTestUrl();
    bool ok = false;
    if (!testUrl.isEmpty()) {
        if (useSystemProxy) {
            downloadManager->UseSystemProxy(true);
        } else if (!customHost.isEmpty()) {
            proxyText = customHost;
            if (customHostPort != 0) {
                proxyText += QLatin1Char(':') + QString::number(customHostPort);
            }
            if (!customHostLogin.isEmpty()) {
                const QString credentials =
                    customHostLogin + QLatin1Char(':') + customHostPassword + QLatin1Char('@');
                if (proxyText.startsWith(QStringLiteral("http://"))) {
                    proxyText.insert(7, credentials);
                } else if (proxyText.startsWith(QStringLiteral("https://"))) {
                    proxyText.insert(8, credentials);
                } else {
                    proxyText.prepend(credentials);
                }
            }
            downloadManager->SetProxy(customHost, customHostPort, customHostLogin, customHostPassword);
        } else {
            downloadManager->UseSystemProxy(false);
        }
        ok = downloadManager->CheckInternetConnection(testUrl, 10000);
    }
    if (!ok) {
        Core::LogError(QStringLiteral("<bootstrapper> There is no internet connection"));
    }
    Q_EMIT connectionStatusUpdated(ok);
}

void Bootstrapper::SetDownloadUrlReplacement(QList<std::pair<QString, QString>> replacement)
{
    for (const auto& pair : replacement) {
        downloadManager->AddDownloadUrlReplacement(pair.first, pair.second);
    }
}

void Bootstrapper::Execute()
{
    Core::LogInfo(QStringLiteral("Bootstrapper execute."));
    downloadedBytes = 0;
    progress = 0;
    if (!stepsBuilt) {
        BuildSteps();
    }
    Core::LogInfo(QStringLiteral("Emit installationStarted."));
    Q_EMIT installationStarted();
    Core::LogInfo(QStringLiteral("Executing steps controller."));
    stepsController.Execute();
}

void Bootstrapper::BuildSteps()
{
    stepsBuilt = true;
    StepsController* steps = &stepsController;
    connect(
        steps, &StepsController::StepProgressChanged, steps,
        [this](qulonglong value) {
            downloadedBytes += static_cast<qint64>(value);
            Q_EMIT downloadProgressChanged(downloadedBytes);
        },
        Qt::DirectConnection);
    connect(
        steps, &StepsController::MainProgressChanged, steps,
        [this](int percent) {
            progress += percent;
            Q_EMIT installationProgressChanged(progress);
        },
        Qt::DirectConnection);
    connect(steps, &StepsController::Completed, this, &Bootstrapper::installationSucceeded);
    connect(steps, &StepsController::Cancelled, this, &Bootstrapper::installationCancelled);
    connect(steps, &StepsController::Error, this, &Bootstrapper::installationFailed);
    connect(
        steps, &StepsController::RollbackUnavailable, steps,
        [this] { Q_EMIT rollbackAvailabilityChanged(false); }, Qt::DirectConnection);

    const StepServices services{downloadManager.get(), &dataManager, this};
    for (const PlannedStep& planned : PlanSteps(dataManager.GetInstallUnits())) {
        if (std::shared_ptr<Step> step = stepFactory ? stepFactory(planned, services) : nullptr) {
            stepsController.AddStep(std::move(step));
        }
    }
}

void Bootstrapper::Cancel()
{
    Q_EMIT rollbackAvailabilityChanged(false);
    stepsController.Cancel();
}

bool Bootstrapper::StartInstallClient(int& returnValue, QString& output, QStringList commandLineParameters)
{
    Core::LogInfo(Tag + QStringLiteral("Starting the install client"));
    const QString manifestPath = dataManager.GetInstallerManifestPath();
    std::unique_ptr<DataModel::UnifiedPackageManifest> manifest;
    try {
        // Signature and parse over the same bytes.
        manifest = DataModel::LoadSignedManifest<DataModel::UnifiedPackageManifest>(manifestPath);
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("<bootstrapper> The installer manifest is not loaded. Error:%1")
                           .arg(exception.GetMessage()));
    }
    const QList<DataModel::Payload> payloads =
        manifest ? manifest->GetPayloads() : QList<DataModel::Payload>();
    if (!payloads.isEmpty()) {
        const QString executable = QFileInfo(Core::Utils::CombinePaths(dataManager.GetInstallerDirectory(),
                                                                       payloads.first().GetFileName()))
                                       .absoluteFilePath();
        // The program is about to run: it needs a checksum that vouches for it.
        if (QFileInfo(executable).isFile() &&
            Core::Utils::VerifyRequiredFileChecksum(executable, payloads.first().GetCheckSums())) {
            Core::LogInfo(Tag + QStringLiteral("The Install Client is started with the parameters:%1 %2")
                                    .arg(executable, commandLineParameters.join(QLatin1Char(' '))));
            // The installer takes the installer's single-instance lock itself.
            PreRequisiteManager::PreRequisiteRequireNoOtherBramoInstall::InstallerLock().Unlock();
            const Core::CommandLine::ScopedProxyEnvironment proxy(proxyText);
            // The installer takes over the run: an interrupt is its to answer, with the exit code that ends
            // this run too.
            returnValue = Core::Utils::LaunchProcessRelayingInterrupts(executable, commandLineParameters,
                                                                       output, false);
            return true;
        }
    }
    Core::LogError(Tag + QStringLiteral("Start the install client is not possible!"));
    return false;
}

} // namespace BramoInstaller::Bootstrapper
