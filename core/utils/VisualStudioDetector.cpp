#include "core/utils/VisualStudioDetector.h"

#include "core/log/Log.h"
#include "core/platform/VisualStudioSetup.h"

namespace BramoInstaller::Core::Utils {

namespace {
constexpr int EnglishLanguageId = 1033;
}

bool VisualStudioDetector::UpdateInstances()
{
    LogInfo(
        QStringLiteral("<VisualStudioDetector> Started update the information of Visual Studio Instances"));
    instances.clear();

    QList<Platform::SetupInstance> found;
    const Platform::VisualStudioSetup::Status status = Platform::VisualStudioSetup::EnumAllInstances(&found);
    if (status == Platform::VisualStudioSetup::Status::ConfigurationMissing) {
        return Fail(QStringLiteral("failed to load configuration library"));
    }
    // On a broken description the instances before it are still read and dumped, as an enumeration that
    // fails on a later instance does.
    for (const Platform::SetupInstance& source : found) {
        VisualStudioInstance record;
        const QString report = ReadInstance(source, &record);
        if (!report.isEmpty()) {
            return Fail(report);
        }
        instances.append(record);
        record.Dump();
    }
    if (status == Platform::VisualStudioSetup::Status::EnumerationFailed) {
        return Fail(QStringLiteral("Failed to enumerate all instances"));
    }
    LogInfo(
        QStringLiteral("<VisualStudioDetector> Completed update the information of Visual Studio Instances"));
    return true;
}

bool VisualStudioDetector::Fail(const QString& report)
{
    Log::Instance().WriteFormatted(LogLevel::Error, false, QStringLiteral("<VisualStudioDetector> {}"),
                                   report);
    instances.clear();
    return false;
}

QString VisualStudioDetector::ReadInstance(const Platform::SetupInstance& source,
                                           VisualStudioInstance* record)
{
    const std::optional<QString> id = source.GetInstanceId();
    if (!id) {
        return QStringLiteral("Failed to get InstanceId");
    }
    record->InstanceId = *id;
    const std::optional<QString> version = source.GetInstallationVersion();
    if (!version) {
        return QStringLiteral("Failed to get InstallationVersion");
    }
    record->InstallationVersion = *version;
    const std::optional<QString> displayName = source.GetDisplayName(EnglishLanguageId);
    if (!displayName) {
        return QStringLiteral("Error: failed to get DisplayName");
    }
    record->DisplayName = *displayName;
    const std::optional<bool> complete = source.IsComplete();
    if (!complete) {
        return QStringLiteral("Error: failed to get IsComplete");
    }
    record->Complete = *complete;
    const std::optional<bool> launchable = source.IsLaunchable();
    if (!launchable) {
        return QStringLiteral("Error: failed to get IsLaunchable");
    }
    record->Launchable = *launchable;
    const std::optional<quint32> state = source.GetState();
    if (!state) {
        return QStringLiteral("Failed to get State");
    }
    record->State = *state;

    if (record->State & VisualStudioInstance::StateLocal) {
        const std::optional<QString> path = source.GetInstallationPath();
        if (!path) {
            return QStringLiteral("Error: failed to get InstallationPath");
        }
        record->InstallationPath = *path;
    }
    if (record->State & VisualStudioInstance::StateRegistered) {
        const std::optional<QString> productId = source.GetProductId();
        if (!productId) {
            return QStringLiteral("Error: failed to get product Id");
        }
        record->ProductId = *productId;
        const std::optional<QString> productPath = source.GetProductPath();
        if (!productPath) {
            return QStringLiteral("Error: failed to get ProductPath");
        }
        record->ProductPath = *productPath;
        const std::optional<QList<Platform::SetupPackageReference>> packages = source.GetPackages();
        if (!packages) {
            return QStringLiteral("Error: failed to get Packages");
        }
        for (const Platform::SetupPackageReference& package : *packages) {
            record->Packages.append(
                {package.id, package.version, package.type, package.chip, package.branch});
        }
    }
    return QString();
}

} // namespace BramoInstaller::Core::Utils
