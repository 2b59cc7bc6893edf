#include "core/utils/CMSIHANDLE.h"

#include "core/platform/WindowsInstaller.h"

#include <new>

namespace BramoInstaller::Core::Utils {

CMSIHANDLE::CMSIHANDLE(MSIHANDLE handle, bool owned) : handle(handle), owned(owned)
{
    if (owned && handle != 0) {
        // Without a counter the handle is held but never closed.
        sharedCount = new (std::nothrow) qint32(1);
    }
}

CMSIHANDLE::CMSIHANDLE(const CMSIHANDLE& other)
{
    *this = other;
}

CMSIHANDLE::~CMSIHANDLE()
{
    Release(1);
}

void CMSIHANDLE::Release(qint32 count)
{
    if (sharedCount == nullptr || !owned) {
        return;
    }
    *sharedCount -= count;
    if (*sharedCount > 0) {
        sharedCount = nullptr;
        return;
    }
    delete sharedCount;
    sharedCount = nullptr;
    if (handle != 0) {
        Platform::WindowsInstaller::CloseHandle(handle);
        handle = 0;
    }
}

CMSIHANDLE& CMSIHANDLE::operator=(const CMSIHANDLE& other)
{
    // Releasing first would close a handle held only by this wrapper and then adopt its freed counter.
    if (this == &other) {
        return *this;
    }
    if (handle == other.handle && owned != other.owned) {
        if (!other.owned) {
            Release(1);
        }
        owned = other.owned;
        return *this;
    }
    Release(1);
    sharedCount = other.sharedCount;
    handle = other.handle;
    owned = other.owned;
    if (handle != 0 && owned) {
        if (sharedCount == nullptr) {
            sharedCount = new (std::nothrow) qint32(0);
        }
        if (sharedCount != nullptr) {
            ++*sharedCount;
        }
    }
    return *this;
}

} // namespace BramoInstaller::Core::Utils
