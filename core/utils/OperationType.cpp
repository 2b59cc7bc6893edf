#include "core/utils/OperationType.h"

namespace BramoInstaller::Core::Utils {

namespace {

// Queued progress signals need the type known by name before the first operation starts.
const bool registeredAtStartUp = (RegisterOperationTypeMetaType(), true);

} // namespace

QString JournalPrefix(OperationType operation)
{
    switch (operation) {
    case OperationType::FileCopied:
        return QStringLiteral("Copied file: ");
    case OperationType::LinkCopied:
        return QStringLiteral("Copied link: ");
    case OperationType::FileDeleted:
        return QStringLiteral("Deleted file: ");
    case OperationType::FolderCreated:
        return QStringLiteral("Created folder: ");
    case OperationType::EmptyFolderDeleted:
        return QStringLiteral("Deleted empty folder: ");
    }
    return QString();
}

void RegisterOperationTypeMetaType()
{
    static const int id = qRegisterMetaType<OperationType>("OperationType");
    Q_UNUSED(id);
}

} // namespace BramoInstaller::Core::Utils
