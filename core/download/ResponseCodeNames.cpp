/*
 * Indexes a name table by a code's number after testing both ends.
 */
#include "core/download/ResponseCode.h"

#include "core/constants/NameConstants.h"

namespace BramoInstaller::Core::DownloadManager {

QString ResponseCodeName(ResponseCode code)
{
    const auto index = static_cast<std::size_t>(code);
    // A code equal to the table's size is already outside, as indexes start at 0.
    return code >= 0 && index < Constants::ResponseCodeNames.size() ? Constants::ResponseCodeNames.at(index)
                                                                    : QString();
}

} // namespace BramoInstaller::Core::DownloadManager
