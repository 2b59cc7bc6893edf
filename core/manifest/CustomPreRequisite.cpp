#include "core/manifest/CustomPreRequisite.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

CustomPreRequisite::~CustomPreRequisite() = default;

void CustomPreRequisite::PushBackPreRequisiteId(PreRequisiteId preRequisiteId)
{
    if (preRequisiteIds.contains(preRequisiteId)) {
        Core::LogWarning(
            QStringLiteral("<CustomPreRequisite::PushBackPreRequisiteId>. CustomPreRequisite already has "
                           "PreRequisiteId [%1]")
                .arg(preRequisiteId.GetId()));
        return;
    }
    preRequisiteIds.append(preRequisiteId);
}

void CustomPreRequisite::PushBackPreRequisiteId(const QString& id, PreRequisiteType type)
{
    PushBackPreRequisiteId(PreRequisiteId(id, type));
}

void CustomPreRequisite::PushBackExecuteAtSequence(PreRequisiteSequence sequence)
{
    if (executeAtSequences.contains(sequence)) {
        Core::LogWarning(QStringLiteral("<CustomPreRequisite::PushBackExecuteAtSequence>. CustomPreRequisite "
                                        "already has PreRequisiteSequence [%1]")
                             .arg(static_cast<int>(sequence)));
        return;
    }
    executeAtSequences.append(sequence);
}

void CustomPreRequisite::PushBackExecuteAtMode(Core::InstallMode mode)
{
    if (executeAtModes.contains(mode)) {
        Core::LogWarning(
            QStringLiteral("<CustomPreRequisite::PushBackExecuteAtMode>. CustomPreRequisite already has "
                           "InstallMode [%1]")
                .arg(static_cast<int>(mode)));
        return;
    }
    executeAtModes.append(mode);
}

} // namespace BramoInstaller::DataModel
