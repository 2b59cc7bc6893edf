/*
 * Converts file-system types to and from text through the one shared table, turning a failed
 * lookup in either direction into a CoreException.
 */
#include "core/manifest/FileSystemTypeConversion.h"

#include "core/exception/CoreException.h"
#include "core/manifest/EnumNameTables.h"

namespace BramoInstaller::DataModel {

FileSystemType StringToFileSystemType(const QString& name)
{
    const EnumNameTable<FileSystemType>& names = FileSystemTypeNames();
    // The table's keys are lower-case and matched exactly, so "NTFS" is searched as "ntfs"; the
    // error message keeps the caller's spelling.
    const auto found = names.constFind(name.toLower());
    if (found == names.constEnd()) {
        throw Core::CoreException(
            QStringLiteral("'%1' is unknown file system type. Conversion to file system type is failed.")
                .arg(name));
    }
    return found.value();
}

QString FileSystemTypeToString(FileSystemType type)
{
    const QString name = EnumToName(FileSystemTypeNames(), type);
    // An empty name can stand for "not found" because no key in the table is empty.
    if (name.isEmpty()) {
        throw Core::CoreException(
            QStringLiteral(
                "'%1' is missing in file system type mapping table. Conversion to string is failed.")
                .arg(static_cast<int>(type)));
    }
    return name;
}

} // namespace BramoInstaller::DataModel
