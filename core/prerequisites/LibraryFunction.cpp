#include "core/prerequisites/LibraryFunction.h"

#include "core/exception/CoreException.h"

#include <QFileInfo>
#include <QLibrary>

#include <cstring>
#include <vector>

namespace BramoInstaller::PreRequisiteManager {

LibraryFunction::LibraryFunction(const QString& libraryPath, const QString& functionName)
{
    // Never unloaded: code of the package may have left threads or handlers behind.
    QLibrary library(QFileInfo(libraryPath).absoluteFilePath());
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        throw Core::CoreException(
            QStringLiteral("Cannot load dynamic library '%1': '%2'").arg(libraryPath, library.errorString()));
    }
    function = reinterpret_cast<Function>(library.resolve(functionName.toLocal8Bit().constData()));
    if (function == nullptr) {
        throw Core::CoreException(QStringLiteral("Cannot get address of function '%1'").arg(functionName));
    }
}

int LibraryFunction::Call(int& bufferSize, const QByteArray& arguments, QString& output) const
{
    const int size = bufferSize;
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    const int code = function(buffer.data(), &bufferSize, arguments.constData());
    // A function that filled the buffer without a terminator is read to the buffer's end only.
    output = QString::fromUtf8(buffer.data(), static_cast<qsizetype>(strnlen(buffer.data(), buffer.size())));
    return code;
}

} // namespace BramoInstaller::PreRequisiteManager
