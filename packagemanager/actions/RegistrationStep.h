#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

#include <memory>

namespace BramoInstaller::Core::Sequence {
class IAction;
}

namespace BramoInstaller::PackageManager {

/// Runs a registration action as the last step of an action's sequence, so that a cache database that
/// refuses the rows (locked by another process past the busy time-out, full, damaged) rolls back every
/// step before it instead of leaving installed files that no row records. The rows are written in one
/// transaction, so a failed registration has nothing of its own to undo.
class RegistrationStep : public Sequence::BaseSequenceStep
{
public:
    RegistrationStep(DataManager* data, const QString& name, std::unique_ptr<Core::Sequence::IAction> action);
    ~RegistrationStep() override;

    void Execute() override;
    void Rollback() override;

private:
    std::unique_ptr<Core::Sequence::IAction> action;
};

} // namespace BramoInstaller::PackageManager
