#pragma once

#include <QString>

#include <memory>

namespace BramoInstaller::DataModel {
class PackageManagerManifest;
class SharedManifest;
} // namespace BramoInstaller::DataModel

namespace BramoInstaller::Core::Utils {
class PackageManagerInstance;
}

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
}

namespace BramoInstaller::PackageManagerCommon {
class Session;
namespace DB {
class CacheDatabase;
}
} // namespace BramoInstaller::PackageManagerCommon

namespace BramoInstaller::Core::CommandLine {
class PackageManagerCommandLineParser;
}

namespace BramoInstaller::PackageManager {

class DataManager;

/// Drives one package-manager run: Pelko's own manifest, the instance, the shared manifest, the run data
/// from the command line, then the action of the real action.
class PackageProcessor
{
public:
    PackageProcessor();
    ~PackageProcessor();
    PackageProcessor(const PackageProcessor&) = delete;
    PackageProcessor& operator=(const PackageProcessor&) = delete;

    /// Verifies and reads "packagemanager.json" from the program's folder; a bad or missing signature
    /// throws CoreException "Signature verification failed.".
    void LoadPackageManagerManifest();
    void InitInstance(const QString& instanceId);
    void LoadSharedManifest();
    void InitFromCommandLine(const Core::CommandLine::PackageManagerCommandLineParser& parser,
                             bool relocateLog);
    void Execute();

    /// Writes the run's state files after a successful run; a state file that cannot be written throws
    /// CoreException, so the run does not end as a success with its state lost.
    void Finish();

    /// Whether the run's work is done but needs a restart of the machine to take full effect.
    bool IsRebootRequired() const;

    /// The path of the package manager's own manifest beside the program.
    QString GetPackageManagerManifestPath() const;

private:
    QString manifestFileName;
    QString packageManagerManifestPath;
    void InitProductData(const Core::CommandLine::PackageManagerCommandLineParser& parser);
    void InitPackageData(const Core::CommandLine::PackageManagerCommandLineParser& parser);
    void InitComponentData();
    void LoadUnifiedPackageManifest(const QString& path);
    /// Looks for the manifest of the recorded package in its download cache, then in its installer cache;
    /// throws CoreException "Cannot load package manifest file." when neither holds a loadable one.
    void LoadUnifiedPackageManifestFromCaches();
    /// Adds the loaded manifest's searchers to the package variables.
    void InitializeSearchers();
    /// The detect condition (and for Windows Installer packages the product's state) decides the
    /// installed flag when it can be evaluated.
    void InitInstalledFromSystem();
    void CheckInstallDirInDatabase(const QString& installDir, const QString& installDirId);
    /// Takes the package, its component and its folder from the first row that belongs to the run.
    void InitFromRecordedRows();

    /// Writes the shared manifest to its path; false (with the reason in the log) when it cannot.
    bool SaveSharedManifest();
    /// Writes the session manifest when the run belongs to a session; a failure is logged.
    void SaveSession();

    std::shared_ptr<DataModel::PackageManagerManifest> packageManagerManifest;
    std::shared_ptr<Core::Utils::PackageManagerInstance> instance;
    std::shared_ptr<DataModel::SharedManifest> sharedManifest;
    QString sharedManifestPath;
    std::shared_ptr<DataManager> data;
    std::unique_ptr<PackageManagerCommon::DB::CacheDatabase> database;
    std::shared_ptr<PackageManagerCommon::Session> session;
    bool finished = false;
};

} // namespace BramoInstaller::PackageManager
