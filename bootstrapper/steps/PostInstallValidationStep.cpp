#include "bootstrapper/steps/PostInstallValidationStep.h"

#include "bootstrapper/InstallUnitData.h"
#include "bootstrapper/steps/FileValidator.h"
#include "core/manifest/FileListManifest.h"

namespace BramoInstaller::Bootstrapper {

PostInstallValidationStep::PostInstallValidationStep(std::shared_ptr<InstallUnitData> unit, int share)
    : Step(std::move(unit), share)
{
    SetName(QStringLiteral("PostInstallValidationStep"));
}

PostInstallValidationStep::~PostInstallValidationStep() = default;

void PostInstallValidationStep::Execute()
{
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    if (!StartIfRequired(unit->IsInstallationNecessary())) {
        return;
    }
    LogStarted();
    if (!unit->VerifyAndLoadFileList()) {
        ResultHandler(Core::ReturnCode::Error);
        return;
    }
    validator = std::make_shared<FileValidator>(unit->GetFileListManifest()->GetFiles(),
                                                unit->GetInstallationDirectory());
    connect(validator.get(), &FileValidator::Completed, this, &PostInstallValidationStep::ResultHandler);
    validator->ValidateAsync();
}

void PostInstallValidationStep::Rollback()
{
    LogRollbackSkipped();
    if (IsResultDelivered() || !validator) {
        ResultHandler(Core::ReturnCode::Cancel);
    } else {
        validator->Stop();
    }
}

} // namespace BramoInstaller::Bootstrapper
