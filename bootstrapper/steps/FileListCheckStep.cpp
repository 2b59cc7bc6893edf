/*
 * Hands a unit's file list to a validator on a worker thread and connects its answer directly to
 * the step's result.
 */
#include "bootstrapper/steps/FileListCheckStep.h"

#include "bootstrapper/InstallUnitData.h"
#include "bootstrapper/steps/FileValidator.h"
#include "core/manifest/FileListManifest.h"

namespace BramoInstaller::Bootstrapper {

FileListCheckStep::~FileListCheckStep() = default;

void FileListCheckStep::CheckInstalledFiles()
{
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    validator = std::make_shared<FileValidator>(unit->GetFileListManifest()->GetFiles(),
                                                unit->GetInstallationDirectory());
    connect(validator.get(), &FileValidator::Completed, this, &Step::ResultHandler);
    validator->ValidateAsync();
}

void FileListCheckStep::Rollback()
{
    LogRollbackSkipped();
    // With a check under way, the stopped validator reports Cancel through its connection, and
    // answering here too would give two results; otherwise nobody else would answer.
    if (IsResultDelivered() || !validator) {
        ResultHandler(Core::ReturnCode::Cancel);
    } else {
        validator->Stop();
    }
}

} // namespace BramoInstaller::Bootstrapper
