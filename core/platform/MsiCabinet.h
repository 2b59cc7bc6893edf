#pragma once

#include <QMap>
#include <QString>

namespace BramoInstaller::Platform {

/// The files a Windows Installer package carries in its cabinets (embedded streams "#name" or cabinet files
/// beside the package), read with libgcab.
class MsiCabinet
{
public:
    /// Writes every file of the package that targets names (File table key -> destination path) to its
    /// destination, creating folders and replacing files already there. False, with the reason in error,
    /// when a cabinet cannot be read, a file of targets is missing from the cabinets or cannot be written;
    /// the files written before the failure are removed again.
    static bool ExtractFiles(const QString& packagePath, const QMap<QString, QString>& targets,
                             QString* error);
};

} // namespace BramoInstaller::Platform
