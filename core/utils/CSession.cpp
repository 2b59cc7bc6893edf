#include "core/utils/CSession.h"

#include "core/platform/WindowsInstaller.h"
#include "core/utils/MsiTextQuery.h"

namespace BramoInstaller::Core::Utils {

MsiString CSession::GetProperty(const MsiString& name) const
{
    return QueryMsiText([&](char16_t* buffer, quint32* length) {
        return Platform::WindowsInstaller::GetProperty(MsiHandle(), name, buffer, length);
    });
}

CDatabase CSession::GetDatabase() const
{
    return CDatabase(Platform::WindowsInstaller::GetActiveDatabase(MsiHandle()), true);
}

} // namespace BramoInstaller::Core::Utils
