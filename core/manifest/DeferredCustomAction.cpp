#include "core/manifest/DeferredCustomAction.h"

#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

DeferredCustomAction::DeferredCustomAction(const QString& id)
{
    SetId(id);
}

void DeferredCustomAction::SetId(const QString& newId)
{
    ValidateId(newId);
    id = newId;
}

} // namespace BramoInstaller::DataModel
