#include "core/utils/MsiResult.h"

namespace BramoInstaller::Core::Utils {

namespace {
thread_local quint32 lastResult = 0;
}

quint32 CheckMsiResult(quint32 result)
{
    lastResult = result;
    return result;
}

quint32 GetLastMsiResult()
{
    return lastResult;
}

} // namespace BramoInstaller::Core::Utils
