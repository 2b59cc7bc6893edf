#pragma once

#include <QMetaType>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// What one step of a backup operation did; carried by the progress signals and named in the journal.
enum class OperationType : int
{
    FileCopied = 0,
    LinkCopied = 1,
    FileDeleted = 2,
    FolderCreated = 3,
    EmptyFolderDeleted = 4,
};

/// The journal's words for the operation, "Copied file: " and so on.
QString JournalPrefix(OperationType operation);

/// Registers OperationType with Qt's meta-type system under the name "OperationType"; idempotent.
void RegisterOperationTypeMetaType();

} // namespace BramoInstaller::Core::Utils

Q_DECLARE_METATYPE(BramoInstaller::Core::Utils::OperationType)
