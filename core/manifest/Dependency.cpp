#include "core/manifest/Dependency.h"

#include "core/manifest/FieldChecks.h"
#include "core/manifest/VersionRangeText.h"

namespace BramoInstaller::DataModel {

void Dependency::SetId(const QString& newId)
{
    ValidateId(newId);
    id = newId;
}

void Dependency::SetVersion(const QString& text)
{
    version = ParseVersionRangeText(text);
}

} // namespace BramoInstaller::DataModel
