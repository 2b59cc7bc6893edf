#pragma once

#include <QString>

namespace BramoInstaller::Core::CommandLine {
class PackageManagerCommandLineParser;
}

namespace BramoInstaller::PackageManager {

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

    /// The path of the package manager's own manifest beside the program.
    QString GetPackageManagerManifestPath() const;

private:
    QString manifestFileName;
    QString packageManagerManifestPath;
};

} // namespace BramoInstaller::PackageManager
