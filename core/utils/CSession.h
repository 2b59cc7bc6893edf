#pragma once

#include "core/utils/CDatabase.h"
#include "core/utils/CMSIHANDLE.h"

namespace BramoInstaller::Core::Utils {

/// An open Windows Installer session of a package or an installed product; handle 0 when it could not be
/// opened.
class CSession : public CMSIHANDLE
{
public:
    CSession() = default;
    explicit CSession(MSIHANDLE handle, bool owned = true) : CMSIHANDLE(handle, owned) {}
    ~CSession() override = default;

    /// A property of the package; empty text for an unknown property or on failure.
    MsiString GetProperty(const MsiString& name) const;
    /// The session's database; handle 0 when there is none.
    CDatabase GetDatabase() const;

private:
    MsiString text;
};

} // namespace BramoInstaller::Core::Utils
