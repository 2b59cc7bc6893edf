#pragma once

#include <gio/gio.h>
#include <libgcab.h>
#include <libmsi.h>

#include <QString>

namespace BramoInstaller::Platform {

/// The calls of the Windows Installer stack (libmsi and libgcab, with the GObject and GIO layers below
/// them) that the package readers make, gathered in one table. A program that links the stack gets a table
/// of the linked functions; the package manager engine, which reads a package in few of its runs, loads the
/// stack with a library of its own on the first read instead of at every start.
struct MsiApi
{
    decltype(&libmsi_database_new) databaseNew;
    decltype(&libmsi_query_new) queryNew;
    decltype(&libmsi_query_execute) queryExecute;
    decltype(&libmsi_query_fetch) queryFetch;
    decltype(&libmsi_query_close) queryClose;
    decltype(&libmsi_query_get_column_info) queryGetColumnInfo;
    decltype(&libmsi_query_get_error) queryGetError;
    decltype(&libmsi_record_new) recordNew;
    decltype(&libmsi_record_is_null) recordIsNull;
    decltype(&libmsi_record_get_string) recordGetString;
    decltype(&libmsi_record_set_string) recordSetString;
    decltype(&libmsi_record_get_stream) recordGetStream;
    decltype(&libmsi_record_get_field_count) recordGetFieldCount;
    decltype(&libmsi_summary_info_new) summaryInfoNew;
    decltype(&libmsi_summary_info_get_string) summaryInfoGetString;
    decltype(&gcab_cabinet_new) cabinetNew;
    decltype(&gcab_cabinet_load) cabinetLoad;
    decltype(&gcab_cabinet_extract_simple) cabinetExtractSimple;
    decltype(&gcab_file_get_name) cabinetFileGetName;
    decltype(&g_object_unref) objectUnref;
    decltype(&g_file_new_for_path) fileNewForPath;
    decltype(&g_file_read) fileRead;
    decltype(&g_input_stream_read) inputStreamRead;
    decltype(&g_memory_input_stream_new_from_bytes) memoryInputStreamNewFromBytes;

    /// The process's table, the same on every call; nothing, with the reason in error (when given), when
    /// the stack cannot be loaded. Every libmsi object comes from this table, so a caller holding one may
    /// take the table with a null error.
    static const MsiApi* Get(QString* error);
    /// A table of the functions as linked into the calling module.
    static MsiApi Linked();
};

} // namespace BramoInstaller::Platform
