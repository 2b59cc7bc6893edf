#include "core/utils/CDatabase.h"

#include "core/platform/WindowsInstaller.h"

namespace BramoInstaller::Core::Utils {

CView CDatabase::OpenView(const MsiString& query) const
{
    Platform::WindowsInstaller::Handle view = 0;
    BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CDatabase::OpenView",
                    Platform::WindowsInstaller::DatabaseOpenView(MsiHandle(), query, &view),
                    "MsiDatabaseOpenView( MsiHandle(), query.c_str(), &view )");
    return CView(view, true);
}

} // namespace BramoInstaller::Core::Utils
