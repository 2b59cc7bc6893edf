/*
 * Creates an ArchiveHandler for the one known name and otherwise throws, with the rejected name at
 * the end of the exception's text.
 */
#include "core/archive/ArchiveFactory.h"

#include "core/archive/ArchiveHandler.h"

#include <stdexcept>

namespace BramoInstaller::Core::Archive {

IArchive* ArchiveFactory::CreateArchiveHandler(const QString& type)
{
    if (type == QLatin1String("libarchive")) {
        return new ArchiveHandler();
    }
    throw std::runtime_error("DecompressorFactory::buildDecompressor: Unknown decompressor: " +
                             type.toStdString());
}

} // namespace BramoInstaller::Core::Archive
