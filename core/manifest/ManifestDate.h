#pragma once

#include <QDateTime>
#include <QString>

namespace BramoInstaller::DataModel {

/// The ISO 8601 date-time of the text; throws LogicErrorException "Incorrect <field> date: <text>" when the
/// text is none. The field is a word such as "build" or "install".
QDateTime ParseManifestDate(const QString& text, const QString& field);

/// The date-time in ISO 8601; empty for a null date-time.
QString ManifestDateToString(const QDateTime& date);

} // namespace BramoInstaller::DataModel
