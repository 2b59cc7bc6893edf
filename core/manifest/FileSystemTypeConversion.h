#pragma once

#include "core/manifest/ManifestEnums.h"

#include <QString>

namespace BramoInstaller::DataModel {

/// The file-system type of a name in any letter case ("NTFS" is Ntfs); an unknown name throws
/// CoreException "'<name>' is unknown file system type. Conversion to file system type is failed.".
FileSystemType StringToFileSystemType(const QString& name);

/// The lower-case name of the type; a value without a name throws CoreException.
QString FileSystemTypeToString(FileSystemType type);

} // namespace BramoInstaller::DataModel
