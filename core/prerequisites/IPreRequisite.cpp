#include "core/prerequisites/IPreRequisite.h"

#include "core/prerequisites/PreRequisiteMetaTypes.h"

namespace BramoInstaller::PreRequisiteManager {

IPreRequisite::IPreRequisite(const QMap<QString, DataModel::PreRequisiteMessage>& messages)
    : messages(messages), executeAtModes{Core::InstallMode::Install, Core::InstallMode::Modify,
                                         Core::InstallMode::Repair, Core::InstallMode::Remove},
      executeAtSequences{DataModel::PreRequisiteSequence::AfterComponentSelection}
{
    RegisterPreRequisiteMetaTypes();
}

IPreRequisite::IPreRequisite(const IPreRequisite& other) = default;
IPreRequisite& IPreRequisite::operator=(const IPreRequisite& other) = default;
IPreRequisite::~IPreRequisite() = default;

bool IPreRequisite::NeedToExecute(const Core::InstallMode& mode,
                                  const DataModel::PreRequisiteSequence& sequence) const
{
    return executeAtModes.contains(mode) && executeAtSequences.contains(sequence);
}

} // namespace BramoInstaller::PreRequisiteManager
