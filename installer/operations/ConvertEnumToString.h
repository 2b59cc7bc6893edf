#pragma once

#include <QHash>
#include <QString>

namespace BramoInstaller::InstallClient {

/// The name of a value in a name table (name -> value); throws Core::CoreException "'<value>' is missing
/// in enum mapping table. Conversion to string is failed." when the table has no name for it.
QString ConvertEnumToString(int value, const QHash<QString, int>& table);

} // namespace BramoInstaller::InstallClient
