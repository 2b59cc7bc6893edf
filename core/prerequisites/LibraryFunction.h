#pragma once

#include <QByteArray>
#include <QString>

namespace BramoInstaller::PreRequisiteManager {

/// Calls "int function(char* buffer, int* bufferSize, const char* arguments)" of a shared library that a
/// package ships: the function writes a NUL-terminated UTF-8 text into the buffer, and may ask once for a
/// bigger buffer by raising bufferSize above the size it was given. Buffers are zeroed before each call and
/// the answer is read only up to the buffer's end. The library stays loaded in the process.
class LibraryFunction
{
public:
    /// The size of the first buffer.
    static constexpr int initialBufferSize = 65536;
    /// The most a function may ask for; a bigger request counts as a failure.
    static constexpr int maximumBufferSize = 16 * 1024 * 1024;

    /// Loads the library by its absolute path and looks the function up. Throws CoreException
    /// "Cannot load dynamic library '%1': '%2'" or "Cannot get address of function '%1'".
    LibraryFunction(const QString& libraryPath, const QString& functionName);

    /// One call with a buffer of bufferSize bytes; bufferSize holds what the function left in it.
    int Call(int& bufferSize, const QByteArray& arguments, QString& output) const;

private:
    using Function = int (*)(char*, int*, const char*);
    Function function = nullptr;
};

} // namespace BramoInstaller::PreRequisiteManager
