#pragma once

#include "core/utils/CMSIHANDLE.h"
#include "core/utils/CView.h"

namespace BramoInstaller::Core::Utils {

/// The database of an installer session, read-only; handle 0 when there is none.
class CDatabase : public CMSIHANDLE
{
public:
    CDatabase() = default;
    explicit CDatabase(MSIHANDLE handle, bool owned = true) : CMSIHANDLE(handle, owned) {}
    ~CDatabase() override = default;

    /// A view of the SELECT query; its handle is 0 when the query does not compile (the thread's last
    /// result and last error record then tell why).
    CView OpenView(const MsiString& query) const;
};

} // namespace BramoInstaller::Core::Utils
