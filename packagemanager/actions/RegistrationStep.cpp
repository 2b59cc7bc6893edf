#include "packagemanager/actions/RegistrationStep.h"

#include "core/sequence/IAction.h"

namespace BramoInstaller::PackageManager {

RegistrationStep::RegistrationStep(DataManager* data, const QString& name,
                                   std::unique_ptr<Core::Sequence::IAction> action)
    : BaseSequenceStep(data, name), action(std::move(action))
{
}

RegistrationStep::~RegistrationStep() = default;

void RegistrationStep::Execute()
{
    action->Execute();
}

void RegistrationStep::Rollback()
{
    LogNothingToRollBack();
}

} // namespace BramoInstaller::PackageManager
