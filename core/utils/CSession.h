#pragma once

#include "core/utils/CMSIHANDLE.h"

namespace BramoInstaller::Core::Utils {

/// An open Windows Installer product session; handle 0 when the product could not be opened.
class CSession : public CMSIHANDLE
{
public:
    CSession() = default;
    explicit CSession(MSIHANDLE handle, bool owned = true) : CMSIHANDLE(handle, owned) {}
    ~CSession() override = default;

private:
    MsiString text;
};

} // namespace BramoInstaller::Core::Utils
