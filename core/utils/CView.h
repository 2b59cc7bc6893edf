#pragma once

#include "core/utils/CMSIHANDLE.h"
#include "core/utils/CRecord.h"

namespace BramoInstaller::Core::Utils {

/// A view of a query on a package database; handle 0 when the query did not compile.
class CView : public CMSIHANDLE
{
public:
    /// Kinds of column information.
    static constexpr int ColumnNames = 0;
    static constexpr int ColumnTypes = 1;

    CView() = default;
    explicit CView(MSIHANDLE handle, bool owned = true) : CMSIHANDLE(handle, owned) {}
    ~CView() override = default;

    /// Runs the query; the Windows Installer result.
    quint32 Execute() const;
    /// The next row; a record with handle 0 when no row is left or on failure.
    CRecord Fetch() const;
    /// A record of the column names or the column types ("s72", "i2", ...), fields 1 to the column count.
    CRecord ColumnInfo(int kind) const;
    /// The column of the view's last error; empty when there is none.
    MsiString GetError() const;
};

} // namespace BramoInstaller::Core::Utils
