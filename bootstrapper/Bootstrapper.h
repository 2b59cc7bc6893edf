#pragma once

#include "bootstrapper/DataManager.h"
#include "bootstrapper/steps/StepFactory.h"
#include "bootstrapper/steps/StepsController.h"
#include "core/prerequisites/PreRequisiteResult.h"
#include "core/types/CoreEnums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace BramoInstaller::Core::DownloadManager {
class IDownloadManager;
}

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PreRequisiteManager {
class IPreRequisite;
}

namespace BramoInstaller::Bootstrapper {

/// The controller of the bootstrapper: one object per process (Instance) that owns the data manager,
/// the download manager, the prerequisite checks and the steps controller, and offers what the run
/// flow, the console flow and the window call. Results reach them only through its signals. Main thread.
class Bootstrapper : public QObject
{
    Q_OBJECT

public:
    static Bootstrapper& Instance();

    /// Tests build their own controller; the program uses Instance().
    Bootstrapper();
    ~Bootstrapper() override;

    /// Loads "bootstrapper.json" from the program's folder.
    bool LoadData();
    /// Loads the manifest at the path (LoadData's work for any folder).
    bool LoadDataFrom(const QString& manifestPath);
    DataManager& GetDataManager() { return dataManager; }
    /// Title and description of each failed prerequisite of the last check, in order.
    QList<std::pair<QString, QString>> GetFailedPreRequisites() const;
    QString GetProxy() const { return proxyText; }
    void ClearProxy();
    QString GetPackagesPath() const { return packagesPath; }
    void SetNoAdminRightsNeeded() { noAdminRightsNeeded = true; }
    bool IsManifestLoaded() const { return manifestLoaded; }
    MetaVariables::MetaVariablesManager& GetMetaVariables() { return *metaVariables; }
    QString GetSupportUrl() const;
    StepsController& GetStepsController() { return stepsController; }
    /// Removes the downloads that earlier runs killed outright left in their run folders below
    /// runsFolder (RemoveDownloadsOfEndedRuns, for the units of the loaded manifest).
    void RemoveLeftoversOfEndedRuns(const QString& runsFolder) const;
    /// Replaces the factory the steps are built with (before the first Execute).
    void SetStepFactory(StepFactory factory) { stepFactory = std::move(factory); }

Q_SIGNALS:
    void requirementsMet();
    void requirementsNotMet();
    void connectionStatusUpdated(bool ok);
    void downloadProgressChanged(qint64 size);
    void installationStarted();
    void installationProgressChanged(int percentage);
    void installationSucceeded();
    void installationFailed();
    void installationCancelled();
    void rollbackAvailabilityChanged(bool available);

public Q_SLOTS:
    void CheckPreRequisites();
    void SetProxySettings(bool useSystemProxy, QString customHost, ushort customHostPort,
                          QString customHostLogin, QString customHostPassword);
    void SetDownloadUrlReplacement(QList<std::pair<QString, QString>> replacement);
    void SetCliRequired(bool value) { cliRequired = value; }
    bool GetCliRequired() const { return cliRequired; }
    void SetInstallMode(BramoInstaller::Core::InstallMode mode) { installMode = mode; }
    BramoInstaller::Core::InstallMode GetInstallMode() const { return installMode; }
    /// Starts the installer that the steps installed, with the arguments, and waits for it; false when it
    /// could not be started. The proxy (GetProxy) reaches it through its environment only.
    bool StartInstallClient(int& returnValue, QString& output, QStringList commandLineParameters);
    void Execute();
    void Cancel();
    void SetPackagesPath(QString path) { packagesPath = path; }

private:
    void InitializePreRequisites();
    void BuildSteps();
    QString ProxyTestUrl() const;

    DataManager dataManager;
    QList<std::shared_ptr<PreRequisiteManager::IPreRequisite>> prerequisites;
    QList<PreRequisiteManager::PreRequisiteResult> failedResults;
    bool manifestLoaded = false;
    StepsController stepsController;
    bool stepsBuilt = false;
    qint64 downloadedBytes = 0;
    int progress = 0;
    std::unique_ptr<Core::DownloadManager::IDownloadManager> downloadManager;
    bool cliRequired = false;
    QString proxyText;
    Core::InstallMode installMode = Core::InstallMode::None;
    bool noAdminRightsNeeded = false;
    QString packagesPath;
    std::unique_ptr<MetaVariables::MetaVariablesManager> metaVariables;
    StepFactory stepFactory = &CreateStep;
};

} // namespace BramoInstaller::Bootstrapper
