#include "core/utils/CView.h"

#include "core/platform/WindowsInstaller.h"
#include "core/utils/MsiTextQuery.h"

namespace BramoInstaller::Core::Utils {

quint32 CView::Execute() const
{
    return BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CView::Execute",
                           Platform::WindowsInstaller::ViewExecute(MsiHandle(), 0),
                           "MsiViewExecute( MsiHandle(), 0 )");
}

CRecord CView::Fetch() const
{
    Platform::WindowsInstaller::Handle record = 0;
    BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CView::Fetch",
                    Platform::WindowsInstaller::ViewFetch(MsiHandle(), &record),
                    "MsiViewFetch( MsiHandle(), &record )");
    return CRecord(record, true);
}

CRecord CView::ColumnInfo(int kind) const
{
    Platform::WindowsInstaller::Handle record = 0;
    BRAMO_CHECK_MSI("BramoInstaller::Core::Utils::CView::ColumnInfo",
                    Platform::WindowsInstaller::ViewGetColumnInfo(MsiHandle(), kind, &record),
                    "MsiViewGetColumnInfo( MsiHandle(), info, &cinfo )");
    return CRecord(record, true);
}

MsiString CView::GetError() const
{
    return QueryMsiText([&](char16_t* buffer, quint32* length) {
        return Platform::WindowsInstaller::ViewGetError(MsiHandle(), buffer, length);
    });
}

} // namespace BramoInstaller::Core::Utils
