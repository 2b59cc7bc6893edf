#include "installer/operations/UnifiedPackageOperationBase.h"

#include "core/commandline/CommandLineBuilder.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "installer/operations/ComponentInstallProgress.h"
#include "installer/operations/IProxyEnvironment.h"
#include "installer/operations/PackageManagerExit.h"
#include "installer/operations/PackageManagerLauncher.h"

namespace BramoInstaller::InstallClient::Operations {

UnifiedPackageOperationBase::UnifiedPackageOperationBase(const QString& id,
                                                         std::shared_ptr<IPreOperationAction> preAction,
                                                         std::unique_ptr<IPostOperationAction> postAction)
    : IOperation(id), preAction(std::move(preAction)), postAction(std::move(postAction))
{
}

UnifiedPackageOperationBase::~UnifiedPackageOperationBase() = default;

void UnifiedPackageOperationBase::SetGroup(std::shared_ptr<int> value)
{
    if (group) {
        Core::LogWarning(QStringLiteral("Group for current operation is already set."));
        return;
    }
    if (!value) {
        return;
    }
    group = std::move(value);
    index = ++*group;
}

void UnifiedPackageOperationBase::SetPackage(const QString& objectId, const QString& id,
                                             const Core::Version& version)
{
    installerObjectId = objectId;
    packageId = id;
    packageVersion = version;
}

void UnifiedPackageOperationBase::SetProduct(const QString& id, const Core::Version& version,
                                             const QString& language)
{
    productId = id;
    productVersion = version;
    productLanguage = language;
}

void UnifiedPackageOperationBase::SetComponentManifest(DataModel::UnifiedPackageManifest* value,
                                                       const QString& path)
{
    manifest = value;
    componentManifestPath = path;
}

void UnifiedPackageOperationBase::SetInstallDir(const QString& path, const QString& id)
{
    installDir = path;
    installDirId = id;
}

QString UnifiedPackageOperationBase::GetName() const
{
    return Texts().nameFormat.arg(GetObjectId());
}

std::unique_ptr<IInstallProgressInfo> UnifiedPackageOperationBase::GetProgressInfo() const
{
    if (group) {
        // An install also lays down what the components installed after it need.
        const bool installs = GetType() == QLatin1String("install");
        return std::make_unique<ComponentInstallProgress>(Texts().actionText, ManifestTitle(), index, *group,
                                                          GetObjectId(), installs);
    }
    return std::make_unique<InstallProgressBase>(Texts().actionText);
}

QString UnifiedPackageOperationBase::ManifestId() const
{
    return manifest != nullptr ? manifest->GetId() : QString();
}

QString UnifiedPackageOperationBase::ManifestTitle() const
{
    return manifest != nullptr ? manifest->GetDisplay().GetCurrentLocalizedResource().GetTitle() : QString();
}

QString UnifiedPackageOperationBase::ManifestVersion() const
{
    return manifest != nullptr ? manifest->GetVersion().ToString() : QString();
}

QStringList UnifiedPackageOperationBase::BuildArguments()
{
    Core::CommandLine::CommandLineBuilder builder;
    builder.SetAction(Texts().verb);
    if (!sessionId.isEmpty()) {
        builder.SetSession(sessionId);
    }
    if (!instance.isEmpty()) {
        builder.SetInstance(instance);
    }
    if (!productId.isEmpty()) {
        builder.SetProduct(productId, productVersion, productLanguage);
    }
    if (!componentManifestPath.isEmpty()) {
        builder.SetComponentManifest(componentManifestPath);
    }
    // Without a main log there is no folder to name; the option without its value would fail the run.
    if (!logFolder.isEmpty()) {
        builder.SetLogDir(logFolder);
    }
    AddVerbOptions(builder);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        Core::LogInfo(QStringLiteral("Property '%1' with value '%2' is added to package manager command line "
                                     "arguments")
                          .arg(it.key(), it.value()));
        builder.SetProperty(it.key(), it.value());
    }
    return builder.ToArgumentList(false);
}

void UnifiedPackageOperationBase::DoExecute()
{
    const PackageVerbTexts texts = Texts();
    Core::LogInfo(texts.startLine.arg(ManifestId()));
    if (preAction) {
        preAction->Execute(properties);
    }
    const QStringList arguments = BuildArguments();
    Core::LogInfo(QStringLiteral("<%1> %1 '%2', launched '%3' with parameters '%4'")
                      .arg(texts.className, GetId(), packageManagerPath, arguments.join(QLatin1Char(' '))));
    restartRequired = false;
    const bool started = PackageManagerLauncher::LaunchFor(
        *this, process, arguments, processOutput, [this](QProcess& created) { PrepareProcess(created); },
        [this](int exitCode, QProcess::ExitStatus status) { ProcessFinished(exitCode, status); });
    if (!started) {
        Q_EMIT Finished(OperationCompletionStatus::Fail);
    }
}

void UnifiedPackageOperationBase::ProcessFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    RunGuarded([this, exitCode, exitStatus] { HandleExit(exitCode, exitStatus); });
}

void UnifiedPackageOperationBase::HandleExit(int exitCode, QProcess::ExitStatus exitStatus)
{
    Core::LogInfo(Texts().processEndLine.arg(static_cast<int>(exitStatus)).arg(exitCode));
    const PackageManagerExit exit = PackageManagerExit::From(exitCode, exitStatus);
    restartRequired = exit.restartRequired;
    RunPostAction([&exit](IPostOperationAction& action) { action.OnOperationFinished(exit.failed); });
    if (exit.failed) {
        QString text = Texts().failureText.arg(ManifestId(), ManifestTitle(), ManifestVersion());
        if (!processOutput.isEmpty()) {
            text += QLatin1Char('\n') + processOutput;
        }
        Core::Log::LogUserInterfaceError(text);
        failureReason = exit.failureReason;
    }
    Q_EMIT Finished(exit.failed ? OperationCompletionStatus::Fail : OperationCompletionStatus::Success);
}

void UnifiedPackageOperationBase::RunPostAction(const std::function<void(IPostOperationAction&)>& call)
{
    if (!postAction) {
        return;
    }
    try {
        call(*postAction);
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("Exception occured during execution of post action: '%1'")
                           .arg(exception.GetMessage()));
    }
}

void UnifiedPackageOperationBase::TakeOverSettingsOf(UnifiedPackageOperationBase& other)
{
    id = other.id;
    objectId = other.objectId;
    canExecute = other.canExecute;
    skipRollback = other.skipRollback;
    sessionId = other.sessionId;
    instance = other.instance;
    packageManagerPath = other.packageManagerPath;
    packageManagerChecksums = other.packageManagerChecksums;
    logFolder = other.logFolder;
    index = other.index;
    group = other.group;
    installerObjectId = other.installerObjectId;
    packageId = other.packageId;
    packageVersion = other.packageVersion;
    productId = other.productId;
    productVersion = other.productVersion;
    productLanguage = other.productLanguage;
    manifest = other.manifest;
    componentManifestPath = other.componentManifestPath;
    downloadCache = other.downloadCache;
    installerCacheRoot = other.installerCacheRoot;
    installerId = other.installerId;
    installDir = other.installDir;
    installDirId = other.installDirId;
    properties = other.properties;
    preAction = other.preAction;
    postAction = std::move(other.postAction);
}

} // namespace BramoInstaller::InstallClient::Operations
