/*
 * Logs that the step has no work and returns normally, while the two flags given to the
 * constructor are what the sequence gets when it asks about rollback and failure reporting.
 */
#include "packagemanager/sequence/PendingStep.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManager::Sequence {

PendingStep::PendingStep(DataManager* data, const QString& name, bool rollbackRequired, bool failureReported)
    : BaseSequenceStep(data, name), rollbackRequired(rollbackRequired), failureReported(failureReported)
{
}

void PendingStep::Execute()
{
    Core::LogInfo(QStringLiteral("The step %1 has no work in this version.").arg(name));
}

void PendingStep::Rollback()
{
    LogNoSpecificRollback();
}

} // namespace BramoInstaller::PackageManager::Sequence
