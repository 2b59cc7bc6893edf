#include "packagemanager/sequence/AddARPStep.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManager::Sequence {

void AddARPStep::Execute()
{
    Core::LogInfo(QStringLiteral("<ARPStep> The Step %1 is started").arg(name));
    LogCompleted(AddEntry());
}

void AddARPStep::Rollback()
{
    Core::LogInfo(QStringLiteral("Rollback for %1...").arg(name));
    const bool success = RemoveEntry();
    Core::LogInfo(QStringLiteral("<ARPStep> Rollback for %1 is completed with status %2")
                      .arg(name, success ? QStringLiteral("SUCCESS") : QStringLiteral("FAIL")));
}

} // namespace BramoInstaller::PackageManager::Sequence
