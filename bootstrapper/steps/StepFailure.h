#pragma once

#include <QString>

namespace BramoInstaller::Bootstrapper {

/// The step whose error ended a run of the steps: its name ("Download", ...), its unit's type name
/// ("Install Client", "Mervik"; empty for a step without a unit) and what the step said went wrong (may
/// be empty). Empty as a whole while no step failed.
struct StepFailure
{
    QString step;
    QString unit;
    QString text;

    bool IsEmpty() const { return step.isEmpty(); }
};

} // namespace BramoInstaller::Bootstrapper
