/*
 * Checks or normalises the text fields of a startup product before storing them.
 */
#include "core/manifest/StartupProduct.h"

#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

void StartupProduct::SetId(const QString& text)
{
    // Runs before the assignment, so the earlier id stays if the check throws.
    ValidateId(text);
    id = text;
}

void StartupProduct::SetPackageId(const QString& text)
{
    ValidateId(text);
    packageId = text;
}

void StartupProduct::SetLanguage(const QString& text)
{
    language = NormalizeLanguage(text);
}

} // namespace BramoInstaller::DataModel
