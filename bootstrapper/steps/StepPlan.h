#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::Bootstrapper {

class InstallUnitData;

/// The kinds of the bootstrapper's steps, in the order they run.
enum class StepKind : int
{
    Validation,
    Download,
    Backup,
    Remove,
    Install,
    PostInstallValidation,
    PreparePackage,
    Cleaning,
};

/// The step's name as its log lines write it ("Validation", "PostInstallValidationStep", ...).
QString StepKindName(StepKind kind);

/// One step to build: its kind, its unit (empty for a step that runs once) and its share of the main
/// progress in percent.
struct PlannedStep
{
    StepKind kind = StepKind::Validation;
    std::shared_ptr<InstallUnitData> unit;
    int share = 0;
};

/// The bootstrapper's steps for the units: every kind in order, a per-unit kind once per unit in the
/// units' order. With n units a per-unit step takes its kind's share divided by n (integer division), so
/// with two units a full run adds up to 100.
QList<PlannedStep> PlanSteps(const QList<std::shared_ptr<InstallUnitData>>& units);

} // namespace BramoInstaller::Bootstrapper
