#include "core/manifest/CheckSum.h"

#include "core/exception/LogicErrorException.h"
#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

void CheckSum::SetValue(const QString& newValue)
{
    if (!ConsistsOfLine(newValue, QLatin1String())) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect checkSum format: ") + newValue);
    }
    value = newValue;
}

} // namespace BramoInstaller::DataModel
