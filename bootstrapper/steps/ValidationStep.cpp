/*
 * Checks the files of a unit that is already installed and up to date, and turns a mismatch into a
 * repair instead of a failure. Execute decides whether the check applies and starts it;
 * ResultHandler takes the outcome, records damage in the shared InstallUnitData and passes a
 * status on.
 */
#include "bootstrapper/steps/ValidationStep.h"

#include "bootstrapper/InstallUnitData.h"
#include "core/log/Log.h"
#include "core/manifest/FileListManifest.h"
#include "core/manifest/UnifiedPackageManifest.h"

namespace BramoInstaller::Bootstrapper {

ValidationStep::ValidationStep(std::shared_ptr<InstallUnitData> unit, int share)
    : FileListCheckStep(std::move(unit), share)
{
    SetName(QStringLiteral("Validation"));
}

ValidationStep::~ValidationStep() = default;

void ValidationStep::Execute()
{
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    if (!StartIfRequired(unit->GetFileListManifest() != nullptr && unit->IsUpToDate())) {
        return;
    }
    LogStarted();
    CheckInstalledFiles();
}

void ValidationStep::ResultHandler(Core::ReturnCode status)
{
    if (status == Core::ReturnCode::Error) {
        // Replaced before delivery, so a mismatch does not count as a failed step; a status other
        // than Error passes through unchanged.
        status = Core::ReturnCode::Success;
        const std::shared_ptr<InstallUnitData> unit = GetUnit();
        const auto installed = unit->GetInstalledManifest();
        const auto package = unit->GetPackageManifest();
        // With 1.3 installed and 1.2 in the package, the unit is not marked damaged. If either
        // manifest is absent, the versions cannot be compared and the damage branch runs.
        if (installed && package && package->GetVersion() < installed->GetVersion()) {
            Core::LogWarning(
                QStringLiteral("<bootstrapper> The install unit installed has version higher than "
                               "in the package. The update or recovery is not possible!"));
        } else {
            unit->MarkDamaged();
            unit->PrintSummary();
            Core::LogWarning(QStringLiteral(
                "<bootstrapper> The install unit installed has an error! Backup and installation will be "
                "performed!"));
        }
    }
    DeliverResult(status);
}

} // namespace BramoInstaller::Bootstrapper
