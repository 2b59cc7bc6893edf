#pragma once

#include <QMap>
#include <QString>

namespace BramoInstaller::Core::Stat {

/// The body of the legacy statistics post: one "Event" object whose "ContextData" holds a {"key",
/// "value"} object per record entry except "EventTime" (which has a member of its own), in key order.
/// Written by the JSON writer, so every key and value is escaped.
QString BuildEventJson(const QMap<QString, QString>& record);
/// The same body with the event key left empty wherever it appears, for the log.
QString BuildEventJsonForLog(const QMap<QString, QString>& record);

} // namespace BramoInstaller::Core::Stat
