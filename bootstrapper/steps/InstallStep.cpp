/*
 * Prepares the installation folder, starts the extraction into it and passes the archive handler's
 * completion on as the step's result. Rollback depends on how far that got: skipped, interrupted
 * or undone.
 */
#include "bootstrapper/steps/InstallStep.h"

#include "bootstrapper/InstallUnitData.h"
#include "core/archive/ArchiveHandler.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/utils/PathValidation.h"
#include "core/utils/ProtectedDirectory.h"

namespace BramoInstaller::Bootstrapper {

// The parameter has already been moved into the base when archiveHandler is set, so the unit is
// read through GetUnit. The handler is borrowed from the unit and not deleted here.
InstallStep::InstallStep(std::shared_ptr<InstallUnitData> unit, int share)
    : Step(std::move(unit), share), archiveHandler(&GetUnit()->GetArchiveHandler())
{
    SetName(QStringLiteral("Install"));
}

InstallStep::~InstallStep() = default;

void InstallStep::Execute()
{
    const std::shared_ptr<InstallUnitData> unit = GetUnit();
    if (!StartIfRequired(unit->IsInstallationNecessary())) {
        return;
    }
    LogStarted();
    const QString directory = unit->GetInstallationDirectory();
    bool prepared = false;
    try {
        // The path check comes first and short-circuits, so nothing is created at a rejected path.
        // A CoreException from either call counts as a failed preparation.
        prepared = !Core::Utils::IsPathMaliciousRecursive(directory) &&
                   Core::Utils::CreateProtectedDirectory(directory, false);
    } catch (const Core::CoreException&) {
        prepared = false;
    }
    if (!prepared) {
        Core::LogError(StepText(QStringLiteral("received an error when Created Protected Directory")));
        SetFailureText(
            QStringLiteral("The folder '%1' cannot be created as a protected folder.").arg(directory));
        ResultHandler(Core::ReturnCode::Error);
        return;
    }
    // The handler outlives a single Execute; without the unique connection a second run would call
    // the slot twice for one completion.
    connect(archiveHandler, &Core::Archive::IArchive::Completed, this, &InstallStep::InstallStepResultHandler,
            Qt::UniqueConnection);
    archiveHandler->ExtractAsync(unit->GetPayloadPath(), directory);
}

void InstallStep::InstallStepResultHandler(Core::ReturnCode status, QString message)
{
    if (status == Core::ReturnCode::Error) {
        // Stored before the result goes out, so that the text is in place when the result is
        // handled.
        SetFailureText(message);
    }
    ResultHandler(status);
}

void InstallStep::Rollback()
{
    if (!IsRequired()) {
        LogRollbackSkipped();
        ResultHandler(Core::ReturnCode::Cancel);
        return;
    }
    LogRollbackStarted();
    if (!IsResultDelivered()) {
        // The extraction's own completion delivers the result once it has stopped and undone itself.
        archiveHandler->Interrupt();
        return;
    }
    // The extraction is over and will send no further completion for this, so the undo is followed
    // by an explicit Cancel.
    archiveHandler->Rollback();
    ResultHandler(Core::ReturnCode::Cancel);
}

} // namespace BramoInstaller::Bootstrapper
