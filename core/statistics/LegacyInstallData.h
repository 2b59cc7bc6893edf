#pragma once

#include "core/statistics/QarvAttributes.h"

#include <QMap>
#include <QString>

namespace BramoInstaller::Core::Stat {

/// The attributes of the usage-data metric "legacyInstallData" made from the statistics fields: the
/// legacy fields (combined status, product id, label, licence type, tag and support code), the
/// statistics version 1 and the run's fields, each with its type. Numbers are read from decimal text
/// (0 when the text is no number); the two list fields lose empty and repeated entries.
QarvAttributes LegacyInstallAttributes(const QMap<QString, QString>& fields);

} // namespace BramoInstaller::Core::Stat
