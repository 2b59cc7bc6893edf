#pragma once

#include <QList>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// Appends every non-empty line of the text file to list. Throws ArgumentException for an empty path,
/// IO::FileNotFoundException for a missing file and IO::IOException when it cannot be read.
void LoadFromFile(QList<QString>& list, const QString& path);

/// Writes each entry and a line end, replacing an existing file; an empty list writes nothing. Throws
/// IO::IOException when the file cannot be written.
void SaveToFile(const QList<QString>& list, const QString& path);

} // namespace BramoInstaller::Core::Utils
