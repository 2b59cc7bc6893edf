#include "core/manifest/ManifestDate.h"

#include "core/exception/LogicErrorException.h"

namespace BramoInstaller::DataModel {

QDateTime ParseManifestDate(const QString& text, const QString& field)
{
    const QDateTime date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid()) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect %1 date: ").arg(field) + text);
    }
    return date;
}

QString ManifestDateToString(const QDateTime& date)
{
    return date.isNull() ? QString() : date.toString(Qt::ISODate);
}

} // namespace BramoInstaller::DataModel
