#include "core/utils/CRecord.h"

#include "core/platform/WindowsInstaller.h"
#include "core/utils/MsiTextQuery.h"

namespace BramoInstaller::Core::Utils {

MsiString CRecord::CRecordField::StringValue() const
{
    return QueryMsiText([&](char16_t* buffer, quint32* length) {
        return Platform::WindowsInstaller::RecordGetString(handle.MsiHandle(), index, buffer, length);
    });
}

int CRecord::CRecordField::IntegerValue() const
{
    return Platform::WindowsInstaller::RecordGetInteger(handle.MsiHandle(), index);
}

int CRecord::FieldCount() const
{
    return Platform::WindowsInstaller::RecordGetFieldCount(MsiHandle());
}

MsiString CRecord::FormatText() const
{
    // The copies keep both handles open for the duration of the call.
    const CMSIHANDLE record(*this);
    const CMSIHANDLE install(session);
    return QueryMsiText([&](char16_t* buffer, quint32* length) {
        return Platform::WindowsInstaller::FormatRecord(install.MsiHandle(), record.MsiHandle(), buffer,
                                                        length);
    });
}

} // namespace BramoInstaller::Core::Utils
