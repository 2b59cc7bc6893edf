/*
 * Written out by hand instead of with the macro because the class carries a path besides its
 * message; copies made by raise and clone keep that path.
 */
#include "core/exception/FileNotFoundException.h"

namespace BramoInstaller::Core::IO {

// Leaves the path empty; ThrowByType uses this constructor, so a failure raised again by code has
// no path.
FileNotFoundException::FileNotFoundException(const QString& message) : IOException(message) {}

FileNotFoundException::FileNotFoundException(const QString& message, const QString& filePath)
    : IOException(message), filePath(filePath)
{
}

FileNotFoundException::FileNotFoundException(const FileNotFoundException& other) = default;

void FileNotFoundException::raise() const
{
    throw *this;
}

FileNotFoundException* FileNotFoundException::clone() const
{
    return new FileNotFoundException(*this);
}

ExceptionType FileNotFoundException::GetType() const
{
    // Must stay the index of this class in ThrowByType's table.
    return 14;
}

QString FileNotFoundException::GetFilePath() const
{
    return filePath;
}

} // namespace BramoInstaller::Core::IO
