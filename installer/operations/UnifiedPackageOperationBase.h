#pragma once

#include "core/version/Version.h"
#include "installer/operations/IOperation.h"
#include "installer/operations/IPostOperationAction.h"
#include "installer/operations/IPreOperationAction.h"

#include <QHash>
#include <QPointer>
#include <QProcess>

#include <memory>

namespace BramoInstaller::Core::CommandLine {
class CommandLineBuilder;
} // namespace BramoInstaller::Core::CommandLine

namespace BramoInstaller::InstallClient::Operations {

class IProxyEnvironment;

/// The texts that tell the verbs of the package manager apart in names, progress, logs and errors.
struct PackageVerbTexts
{
    QString verb;
    QString nameFormat;
    QString actionText;
    QString startLine;
    QString processEndLine;
    /// %1 component id, %2 name, %3 version.
    QString failureText;
    QString className;
};

/// One component package installed, removed, repaired or unregistered (or, for a download-only run,
/// confirmed) by one run of the package manager with the verb and the options of that package. The run's
/// exit becomes the operation's status and, on failure, its failure reason and a user-interface error.
class UnifiedPackageOperationBase : public IOperation
{
    Q_OBJECT

public:
    /// The post-operation action is owned; both may be null.
    UnifiedPackageOperationBase(const QString& id, std::shared_ptr<IPreOperationAction> preAction,
                                std::unique_ptr<IPostOperationAction> postAction);
    ~UnifiedPackageOperationBase() override;

    /// Joins a group of operations of one kind; a second group is refused with a warning.
    void SetGroup(std::shared_ptr<int> group);
    void SetPackage(const QString& installerObjectId, const QString& packageId, const Core::Version& version);
    void SetProduct(const QString& id, const Core::Version& version, const QString& language);
    /// The manifest is not owned.
    void SetComponentManifest(DataModel::UnifiedPackageManifest* manifest, const QString& path);
    void SetDownloadCache(const QString& path) { downloadCache = path; }
    void SetInstallerCache(const QString& root) { installerCacheRoot = root; }
    void SetInstance(const QString& value) { instance = value; }
    void SetInstallerId(const QString& id) { installerId = id; }
    void SetInstallDir(const QString& path, const QString& id);
    /// Not owned; only the install verb passes it on, to its first start.
    void SetProxy(const IProxyEnvironment* value) { proxy = value; }
    void SetIgnoreErrors(bool value) { ignoreErrors = value; }

    int GetIndex() const { return index; }
    /// Whether the last run ended asking for a restart of the machine (its status stays a success).
    bool IsRestartRequired() const { return restartRequired; }

    QString GetName() const override;
    std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const override;

public Q_SLOTS:
    void ProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);

protected:
    virtual PackageVerbTexts Texts() const = 0;
    /// The options only this verb passes.
    virtual void AddVerbOptions(Core::CommandLine::CommandLineBuilder& builder) const = 0;
    /// Called with the created, unstarted process.
    virtual void PrepareProcess(QProcess&) {}

    void DoExecute() override;
    /// The manifest's id, its current display title and version, empty parts without a manifest.
    QString ManifestId() const;
    QString ManifestTitle() const;
    QString ManifestVersion() const;
    void RunPostAction(const std::function<void(IPostOperationAction&)>& call);
    /// Takes every setting of another operation except its type, proxy and ignore-errors flag, and takes
    /// over its post-operation action.
    void TakeOverSettingsOf(UnifiedPackageOperationBase& other);
    QStringList BuildArguments();

    int index = 0;
    std::shared_ptr<int> group;
    QString installerObjectId;
    QString packageId;
    Core::Version packageVersion;
    QString productId;
    Core::Version productVersion;
    QString productLanguage;
    DataModel::UnifiedPackageManifest* manifest = nullptr;
    QString componentManifestPath;
    QString downloadCache;
    QString installerCacheRoot;
    QString instance;
    QString installerId;
    QString installDir;
    QString installDirId;
    const IProxyEnvironment* proxy = nullptr;
    bool ignoreErrors = false;
    QHash<QString, QString> properties;
    std::shared_ptr<IPreOperationAction> preAction;
    std::unique_ptr<IPostOperationAction> postAction;
    /// Owned by this operation until it deletes itself after it finished.
    QPointer<QProcess> process;
    bool restartRequired = false;

private:
    void HandleExit(int exitCode, QProcess::ExitStatus exitStatus);
};

} // namespace BramoInstaller::InstallClient::Operations
