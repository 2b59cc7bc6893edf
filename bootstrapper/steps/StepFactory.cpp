#include "bootstrapper/steps/StepFactory.h"

#include "bootstrapper/steps/Step.h"
#include "core/log/Log.h"

namespace BramoInstaller::Bootstrapper {

std::shared_ptr<Step> CreateStep(const PlannedStep& planned, const StepServices&)
{
    // The step kinds join this switch as they are built; until then a kind is left out of the run and
    // the log says so.
    switch (planned.kind) {
    default:
        Core::LogWarning(
            QStringLiteral("<Bootstrapper> The step '%1' is not available in this build and is skipped")
                .arg(StepKindName(planned.kind)));
        return nullptr;
    }
}

} // namespace BramoInstaller::Bootstrapper
