#include "packagemanager/PackageProcessor.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/packagemanager/commandline/PackageManagerCommandLineParser.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"

#include <QDir>

namespace BramoInstaller::PackageManager {

PackageProcessor::PackageProcessor()
    : manifestFileName(QStringLiteral("packagemanager") + QStringLiteral(".json"))
{
}

PackageProcessor::~PackageProcessor() = default;

QString PackageProcessor::GetPackageManagerManifestPath() const
{
    return QDir::toNativeSeparators(
        QDir::cleanPath(Core::Utils::GetApplicationDirPath() + QLatin1Char('/') + manifestFileName));
}

void PackageProcessor::LoadPackageManagerManifest()
{
    Core::LogInfo(QStringLiteral("Loading package manager manifest to data manager."));
    const QString path = GetPackageManagerManifestPath();
    Core::LogInfo(QStringLiteral("Loading package manager manifest %1").arg(path));
    if (!Core::Utils::VerifyFileSignature(path)) {
        throw Core::CoreException(QStringLiteral("Signature verification failed."));
    }
    packageManagerManifestPath = path;
    // The manifest's record and reader are not part of this build yet: a verified manifest still cannot
    // configure the run, so the run stops here rather than guess its locations.
    throw Core::CoreException(
        QStringLiteral("The package manager manifest '%1' cannot be read by this version.").arg(path));
}

void PackageProcessor::InitInstance(const QString& instanceId)
{
    Core::LogInfo(QStringLiteral("Initializing package manager instance"));
    Core::LogInfo(
        QStringLiteral("Init package manager instance with the following instanceId: '%1'").arg(instanceId));
    Core::LogInfo(QStringLiteral("Initializing package manager instance - completed"));
}

void PackageProcessor::LoadSharedManifest()
{
    Core::LogInfo(QStringLiteral("Loading shared manifest to data manager."));
}

void PackageProcessor::InitFromCommandLine(const Core::CommandLine::PackageManagerCommandLineParser&, bool)
{
    Core::LogInfo(QStringLiteral("Init package manager data from command line options."));
}

void PackageProcessor::Execute() {}

} // namespace BramoInstaller::PackageManager
