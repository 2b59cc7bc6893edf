#pragma once

#include "core/utils/MsiResult.h"

namespace BramoInstaller::Core::Utils {

/// A shared owner of one Windows Installer handle. Owning copies share one counter; the handle is
/// closed when the last of them is released. A non-owning wrapper never closes its handle. The counter
/// is a plain integer: a handle and its copies stay on one thread.
class CMSIHANDLE
{
public:
    CMSIHANDLE() = default;
    /// An owning wrapper takes part in closing the handle; a wrapper of a handle that somebody else closes
    /// is not owning.
    explicit CMSIHANDLE(MSIHANDLE handle, bool owned = true);
    CMSIHANDLE(const CMSIHANDLE& other);
    CMSIHANDLE& operator=(const CMSIHANDLE& other);
    virtual ~CMSIHANDLE();

    MSIHANDLE MsiHandle() const { return handle; }
    bool IsOwned() const { return owned; }

protected:
    void Release(qint32 count = 1);

private:
    MSIHANDLE handle = 0;
    bool owned = false;
    qint32* sharedCount = nullptr;
};

} // namespace BramoInstaller::Core::Utils
