#include "core/manifest/CustomAction.h"

#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

void CustomAction::SetId(const QString& newId)
{
    ValidateId(newId);
    id = newId;
}

} // namespace BramoInstaller::DataModel
