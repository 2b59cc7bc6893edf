#pragma once

#include "core/installclient/Index.h"
#include "core/manifest/Display.h"
#include "core/manifest/ManifestEnums.h"
#include "core/prerequisites/PreRequisiteResult.h"
#include "core/types/CoreEnums.h"
#include "installer/engine/InstallerEnums.h"
#include "installer/frontend/InstallExecutor.h"

#include <QMap>

#include <memory>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::Platform {
class TerminationSignals;
}

namespace BramoInstaller::InstallClient {

/// An install, modify, repair, remove, download-only or update run without a window: the command line
/// says what to do, the console shows what happens, the exit code tells the result. Drives the engine as a
/// chain of calls and answering signals on the main thread's event loop, which ends once the statistics
/// are sent or their wait (7 s) runs out.
class InstallExecutorSilent : public InstallExecutor
{
    Q_OBJECT

public:
    InstallExecutorSilent(std::unique_ptr<Parser> parser, int argc, char** argv);
    ~InstallExecutorSilent() override;

    int Execute() override;

public Q_SLOTS:
    void CheckPrerequisitesResponse(DataModel::PreRequisiteSequence sequence);
    void LoadProductUnifiedPackagesComplete(bool ok);
    void ProceedInstallationCompleteEvent(ExecutionStatus status);
    void ProductUpdatesChecked(ExecutionStatus status, QMap<Index, DataModel::Display> updatesInfo);
    void ConnectionError();
    void PayloadDownloadFailed(QString url);
    void FinalizeInstallation();

private:
    /// Install and modify need `eula accept`; false (exit code 3) without it.
    bool LicenceAnswered();
    /// The steps before the event loop; true when the run goes on, else exitCode holds the result.
    bool PrepareRun();
    /// Takes the installer's single-instance lock; false, with the refusal printed, when another run holds
    /// it.
    bool TakeInstallerLock();
    /// SIGINT or SIGTERM: a running installation rolls back as a cancel does, any other stage ends at once;
    /// the run then ends with the cancel code.
    void Interrupt(int signalNumber);
    void AnswerInterrupt(int signalNumber);
    bool ChooseActiveProduct();
    /// For a run on an installed product: refuses an unknown instance and a product not installed, and
    /// takes the version and the language when only one of each is installed; false after the message.
    bool CompleteFromInstalledProducts(const QString& id, QString& version, QString& language);
    /// For an install or a download: takes the version and the language that the package offers alone, and
    /// refuses a choice the command line leaves open; false after the message.
    bool CompleteFromOfferedProducts(const QString& id, QString& version, QString& language);
    bool SelectComponentsFromCommandLine();
    void ApplyIDEIntegrationOptions();
    bool EvaluatePrerequisites();
    void PrintPrerequisiteResults(const QList<PreRequisiteManager::PreRequisiteResult>& results);
    void ProcessInstallationLocationResult(SetLocationStatus status, QString previousValue,
                                           QString requestedValue, QString restrictedSymbolsMessage,
                                           MetaVariables::MetaVariablesManager* metaVariables);
    /// A download-only run goes only into the folder it was given: one the engine refuses ends the run.
    void ProcessDownloadLocationResult(SetLocationStatus status, QString requestedValue);
    void StartDownloadOnly();
    /// Ends the run with the code and the engine's failure statistics.
    void FailWithStatistics(int code);
    void ChangeDownloadCache();
    /// A download failure is answered once: the run rolls back and ends when the rollback has ended.
    void RollBackAfterDownloadFailure();

    Core::InstallMode installMode = Core::InstallMode::None;
    std::unique_ptr<Platform::TerminationSignals> terminationSignals;
    bool interrupted = false;
    // Set once the run's outcome is settled (InstallationCompleted): an interrupt then changes nothing.
    bool ended = false;
    // From StartInstallation until the engine reports the run's end.
    bool installationRunning = false;
    // Set once FinalizeInstallation ran: the statistics answer then ends the event loop.
    bool finalizing = false;
    // Set once a download failure started the rollback: later failures of the same run are not answered.
    bool rollingBack = false;
    // The product this run asked for, for the update check's answer.
    QString productId;
    QString productLanguage;
    // The object ids of the products of the command line's package.
    QStringList packageProducts;
};

} // namespace BramoInstaller::InstallClient
