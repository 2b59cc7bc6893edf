#pragma once

#include "bootstrapper/steps/StepFailure.h"

#include <QString>

namespace BramoInstaller::Bootstrapper {

/// What failed, as the error page and the console tell it: one sentence for the step and its unit, named
/// as a user knows the work rather than by the step's name, then, on a line of its own, the step's own
/// account when it gave one.
QString DescribeStepFailure(const StepFailure& failure);

} // namespace BramoInstaller::Bootstrapper
