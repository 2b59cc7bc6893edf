/*
 * Supplies what is particular to a repair run: its messages, its session ids and the call that
 * builds its sequence. Execute hands these to ExecuteInstallLike, and ExecutorFinished passes the
 * status on with the finishing texts.
 */
#include "installer/strategies/RepairStrategy.h"

#include "core/cachedb/SessionId.h"

namespace BramoInstaller::InstallClient::InstallerState {

namespace {

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const BaseStrategy::FinishTexts& Texts()
{
    static const BaseStrategy::FinishTexts texts{
        QStringLiteral("Repair execution - finished."),
        QStringLiteral("Repair sequence execution is completed successfully."),
        QStringLiteral("Repair sequence execution status: %1")};
    return texts;
}

} // namespace

void RepairStrategy::Execute()
{
    Guarded([this] {
        ExecuteInstallLike(
            {Core::InstallMode::Repair, QStringLiteral("Start repair execution. Apply prerequisites filter."),
             QStringLiteral(".before_repair"),
             QStringLiteral(
                 "After applying install condition filter, root node is deselected. Nothing to repair."),
             QStringLiteral("Generate repair sequence."),
             QStringLiteral("Failed to generate repair sequence, reason '%1'."),
             QStringLiteral("Start repair sequence execution."),
             [this](OperationsSequence& sequence) {
                 // A repair is one session: its installations and repairs share the id.
                 sequenceCreator.installSessionId = PackageManagerCommon::GenerateSessionId();
                 // WrapInstallSession opens and completes only the repair session, so an
                 // installation made during a repair has to carry the same id.
                 sequenceCreator.repairSessionId = sequenceCreator.installSessionId;
                 sequenceCreator.rollbackSessionId = PackageManagerCommon::GenerateSessionId();
                 // The ids must be set by now, because each operation receives its id while the
                 // sequence is built.
                 sequenceCreator.CreateRepairSequence(sequence, graph, package);
             },
             false});
    });
}

void RepairStrategy::Stop()
{
    RequestStop();
}

void RepairStrategy::Resume()
{
    RequestResume();
}

void RepairStrategy::ExecutorFinished(ExecutionStatus status)
{
    Finish(Texts(), status);
}

} // namespace BramoInstaller::InstallClient::InstallerState
