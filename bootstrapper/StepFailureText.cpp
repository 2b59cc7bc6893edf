#include "bootstrapper/StepFailureText.h"

#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/steps/StepPlan.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QList>

#include <utility>

namespace BramoInstaller::Bootstrapper {

using Core::UserVisibleStringsBase;

namespace {

QString UnitText(const QString& unit)
{
    if (unit == QLatin1String("Install Client")) {
        return UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageUnitInstaller);
    }
    if (unit == QLatin1String("Mervik")) {
        return UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageUnitMervik);
    }
    return unit;
}

QString FailedStepText(const StepFailure& failure)
{
    static const QList<std::pair<StepKind, const char*>> perUnit = {
        {StepKind::Validation, BootstrapperStrings::GuiMessageFailedValidation},
        {StepKind::Download, BootstrapperStrings::GuiMessageFailedDownload},
        {StepKind::Backup, BootstrapperStrings::GuiMessageFailedBackup},
        {StepKind::Remove, BootstrapperStrings::GuiMessageFailedRemove},
        {StepKind::Install, BootstrapperStrings::GuiMessageFailedInstall},
        {StepKind::PostInstallValidation, BootstrapperStrings::GuiMessageFailedPostInstallValidation},
    };
    for (const auto& [kind, key] : perUnit) {
        if (failure.step == StepKindName(kind)) {
            return UserVisibleStringsBase::Translate(key).arg(UnitText(failure.unit));
        }
    }
    if (failure.step == StepKindName(StepKind::PreparePackage)) {
        return UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageFailedPreparePackage);
    }
    if (failure.step == StepKindName(StepKind::Cleaning)) {
        return UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageFailedCleaning);
    }
    return UserVisibleStringsBase::Translate(BootstrapperStrings::GuiMessageFailedStep).arg(failure.step);
}

} // namespace

QString DescribeStepFailure(const StepFailure& failure)
{
    QString text = FailedStepText(failure);
    if (!failure.text.isEmpty()) {
        text += QLatin1Char('\n') + failure.text;
    }
    return text;
}

} // namespace BramoInstaller::Bootstrapper
