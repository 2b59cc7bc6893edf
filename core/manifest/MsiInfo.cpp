#include "core/manifest/MsiInfo.h"

#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

void MsiInfo::SetProductCode(const QString& code)
{
    ValidateMsiCode(code, QStringLiteral("Incorrect MSI product code format: "));
    productCode = code;
}

void MsiInfo::SetUpgradeCode(const QString& code)
{
    ValidateMsiCode(code, QStringLiteral("Incorrect MSI upgrade code format: "));
    upgradeCode = code;
}

void MsiInfo::SetProductVersion(const QString& text)
{
    productVersion = Core::Version(text);
}

} // namespace BramoInstaller::DataModel
