#include "core/manifest/PreRequisitesBase.h"

namespace BramoInstaller::DataModel {

PreRequisitesBase::~PreRequisitesBase() = default;

PreRequisites PreRequisitesBase::GetPreRequisites() const
{
    return preRequisites;
}

void PreRequisitesBase::SetPreRequisites(const PreRequisites& value)
{
    preRequisites = value;
}

} // namespace BramoInstaller::DataModel
