#include "core/manifest/CheckSum.h"

#include "core/exception/LogicErrorException.h"

#include <QRegularExpression>

namespace BramoInstaller::DataModel {

void CheckSum::SetValue(const QString& newValue)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!pattern.isValid()) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect checksum format regular expression: ") +
                                        pattern.errorString());
    }
    if (!pattern.match(newValue).hasMatch()) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect checkSum format: ") + newValue);
    }
    value = newValue;
}

} // namespace BramoInstaller::DataModel
