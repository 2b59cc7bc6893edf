#pragma once

#include "core/manifest/CheckSum.h"
#include "core/strings/TranslationFile.h"
#include "core/version/Version.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QCoreApplication;

namespace BramoInstaller::Core::CommandLine {
class BootstrapperInstallerCommandLineParser;
}

namespace BramoInstaller::InstallClient {

class IInstaller;

/// The common base of the installer's run modes. It owns what a run needs besides its user interface: the
/// parsed command line, the Qt application object (made by each subclass's constructor), the translation,
/// the installer engine and the exit code. It creates the engine, moves the log to the folder the user
/// asked for, hands the network options to the engine, and restarts the installer elevated when
/// administrator rights are needed, returning the child's exit code. Lives on the Qt main thread.
class InstallExecutor : public QObject
{
    Q_OBJECT

public:
    using Parser = Core::CommandLine::BootstrapperInstallerCommandLineParser;

    /// Takes over the parser. argc and argv are handed to the application object, which keeps a reference
    /// to this object's copy of the count: they must outlive the executor.
    InstallExecutor(std::unique_ptr<Parser> parser, int argc, char** argv);
    ~InstallExecutor() override;

    virtual void Initialize();
    /// The run of the mode; its exit code.
    virtual int Execute() = 0;
    virtual void Finalize();
    virtual void ApplyNetworkOptions();

    bool NeedsElevation() const;
    /// Starts the program elevated with the arguments (the first, the program path, dropped; "--log-dir" of
    /// the current log folder added unless given; the proxy moved into the child's environment) after its
    /// checksums verify, waits for it and returns its exit code. Throws ChecksumException when the program
    /// fails its check; the main log is closed while the child runs and reopened in every case.
    int RestartWithUAC(const QString& program, const QStringList& arguments,
                       const QList<DataModel::CheckSum>& integrity);
    /// Moves the log into the "log-dir" folder when one is given and can be used, else into the engine's
    /// log sub-folder when the installer manifest names one.
    void MoveLogFiles();

    /// Throw CoreException "Application is not created" without an application object.
    QString GetApplicationFilePath() const;
    QStringList GetApplicationArguments() const;
    /// The checksums of the installer executable from the installer manifest, as the engine reports them;
    /// throws CoreException without an engine.
    QList<DataModel::CheckSum> GetInstallerIntegrityData() const;

Q_SIGNALS:
    /// A silent run has reached its final state.
    void InstallationCompleted();

protected:
    /// The engine over the installer manifest beside the program; tests substitute their own.
    virtual std::unique_ptr<IInstaller> CreateEngine(const QString& manifestPath);
    /// English (United States) as the default locale and the translation "inst" installed.
    void LoadTranslation();
    /// Logs "Installation client version: %1" to the user log, then the main log.
    void LogClientVersion();
    void MoveLogToManifestFolder();
    const Parser& GetParser() const { return *parser; }

    enum class DownloadCacheChange
    {
        None,
        Changed,
        Locked,
    };
    /// Moves the engine's download cache to the "download-cache" folder when one is given and differs from
    /// the current one; requested and current receive both folders, cleaned.
    DownloadCacheChange ChangeDownloadCacheFromCommandLine(QString& requested, QString& current);
    /// The product the command line names; without an id, the one of the engine's download configuration.
    void GetRequestedProduct(QString& id, QString& version, QString& language) const;

    // Declared in the order of destruction's reverse: the application goes first, the parser last.
    std::unique_ptr<Parser> parser;
    int argumentCount;
    char** argumentVector;
    int exitCode = 1;
    /// A removal of this run succeeded, whatever the engine's mode is by the end.
    bool removalSucceeded = false;
    Core::TranslationFile translationFile;
    std::unique_ptr<IInstaller> installer;
    std::unique_ptr<QCoreApplication> application;
    bool packageValid = true;
    /// The engine began to send this run's statistics; a run that sent nothing has no answer to wait for.
    bool statisticsStarted = false;
    std::atomic<bool> statisticsFinished{false};
    int statisticsWait = 7000;
    bool skipElevation = false;
};

} // namespace BramoInstaller::InstallClient
