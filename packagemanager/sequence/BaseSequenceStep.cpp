#include "packagemanager/sequence/BaseSequenceStep.h"

#include "core/log/Log.h"

namespace BramoInstaller::PackageManager::Sequence {

BaseSequenceStep::BaseSequenceStep(DataManager* data, const QString& name) : data(data), name(name) {}

BaseSequenceStep::~BaseSequenceStep() = default;

void BaseSequenceStep::LogNothingToRollBack() const
{
    Core::LogInfo(QStringLiteral("Rollback for %1. Nothing to do.").arg(name));
}

void BaseSequenceStep::LogNoSpecificRollback() const
{
    Core::LogInfo(QStringLiteral("No specific rollback functionality for %1").arg(name));
}

} // namespace BramoInstaller::PackageManager::Sequence
