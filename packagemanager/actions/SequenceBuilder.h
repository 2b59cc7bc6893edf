#pragma once

#include "core/sequence/ExecutionSequence.h"
#include "packagemanager/sequence/PendingStep.h"

#include <QString>

namespace BramoInstaller::PackageManager {

/// Adds a step whose work this version does not do yet, with the flags of its kind (rollback required).
inline void AddPendingStep(Core::Sequence::ExecutionSequence& sequence, DataManager* data,
                           const QString& name, bool rollbackRequired = true, bool failureReported = false)
{
    sequence.AddStep(std::make_unique<Sequence::PendingStep>(data, name, rollbackRequired, failureReported));
}

} // namespace BramoInstaller::PackageManager
