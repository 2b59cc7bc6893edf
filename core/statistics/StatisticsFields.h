#pragma once

#include <QMap>
#include <QPair>
#include <QString>

namespace BramoInstaller::Core::Stat {

/// The process-wide table of statistics fields (name -> text, ordered by name) that any thread of an
/// engine writes while a run goes on and the senders read once it is over. Every access through the
/// functions below holds the table's one mutex.

/// The table itself, created on first use and kept until the process ends. Reading it directly is only
/// safe once no thread writes any more; FieldsSnapshot copies it under the mutex.
QMap<QString, QString>* GetFieldsMap();
/// A copy of the whole table taken under the mutex.
QMap<QString, QString> FieldsSnapshot();
/// Sets the field to the value, replacing what it held. An empty field name is logged and still stored.
void RegField(const QPair<QString, QString>& pair);
/// The same, except that a field already holding a non-empty text gets ";" and the value appended.
void RegFieldAppend(const QPair<QString, QString>& pair);

} // namespace BramoInstaller::Core::Stat
