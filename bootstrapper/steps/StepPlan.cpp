#include "bootstrapper/steps/StepPlan.h"

namespace BramoInstaller::Bootstrapper {

namespace {

struct KindShare
{
    StepKind kind;
    bool perUnit;
    int share;
    const char* name;
};

const QList<KindShare>& KindShares()
{
    static const QList<KindShare> table = {
        {StepKind::Validation, true, 10, "Validation"},
        {StepKind::Download, true, 10, "Download"},
        {StepKind::Backup, true, 20, "Backup"},
        {StepKind::Remove, true, 10, "Remove"},
        {StepKind::Install, true, 20, "Install"},
        {StepKind::PostInstallValidation, true, 10, "PostInstallValidationStep"},
        {StepKind::PreparePackage, false, 10, "PreparePackage"},
        {StepKind::Cleaning, true, 10, "Cleaning"},
    };
    return table;
}

} // namespace

QString StepKindName(StepKind kind)
{
    for (const KindShare& entry : KindShares()) {
        if (entry.kind == kind) {
            return QString::fromLatin1(entry.name);
        }
    }
    return QString();
}

QList<PlannedStep> PlanSteps(const QList<std::shared_ptr<InstallUnitData>>& units)
{
    QList<PlannedStep> plan;
    const int count = static_cast<int>(units.size());
    for (const KindShare& entry : KindShares()) {
        if (!entry.perUnit) {
            plan.append({entry.kind, nullptr, entry.share});
            continue;
        }
        if (count == 0) {
            continue;
        }
        for (const std::shared_ptr<InstallUnitData>& unit : units) {
            plan.append({entry.kind, unit, entry.share / count});
        }
    }
    return plan;
}

} // namespace BramoInstaller::Bootstrapper
