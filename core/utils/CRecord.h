#pragma once

#include "core/utils/CMSIHANDLE.h"

namespace BramoInstaller::Core::Utils {

/// A Windows Installer record (its own handle) and the session against which its format text resolves
/// (may be empty). The session is released before the record.
class CRecord : public CMSIHANDLE
{
public:
    /// One field of a record; field 0 is the format text. It shares the record's handle.
    class CRecordField
    {
    public:
        CRecordField(const CRecord& record, quint32 index) : handle(record), index(index) {}
        virtual ~CRecordField() = default;

        MSIHANDLE MsiHandle() const { return handle.MsiHandle(); }
        quint32 GetIndex() const { return index; }

        /// The field's text; empty for an empty field or an invalid record.
        MsiString StringValue() const;
        /// The field's integer; the installer's null integer (0x80000000) when it holds none.
        int IntegerValue() const;

    private:
        CMSIHANDLE handle;
        quint32 index = 0;
    };

    CRecord() = default;
    CRecord(MSIHANDLE record, bool owned, const CMSIHANDLE& session = CMSIHANDLE())
        : CMSIHANDLE(record, owned), session(session)
    {
    }
    ~CRecord() override = default;

    CRecordField Field(quint32 index) const { return CRecordField(*this, index); }
    /// The number of fields after the format text; -1 for an invalid record.
    int FieldCount() const;
    /// The record's format text with its fields and the session's properties filled in; empty text on
    /// any failure.
    MsiString FormatText() const;

private:
    CMSIHANDLE session;
};

} // namespace BramoInstaller::Core::Utils
