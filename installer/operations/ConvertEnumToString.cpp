/*
 * Finds a name by its value, through a linear scan of a table keyed by name.
 */
#include "installer/operations/ConvertEnumToString.h"

#include "core/exception/CoreException.h"

namespace BramoInstaller::InstallClient {

QString ConvertEnumToString(int value, const QHash<QString, int>& table)
{
    // If two names shared a value, the hash's unspecified order would decide which one is
    // returned.
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == value) {
            return it.key();
        }
    }
    throw Core::CoreException(
        QStringLiteral("'%1' is missing in enum mapping table. Conversion to string is failed.").arg(value));
}

} // namespace BramoInstaller::InstallClient
