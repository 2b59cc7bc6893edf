// The table of the linked Windows Installer stack. A program that loads the stack on first use defines
// MsiApi::Get itself, and this file stays out of it.
#include "core/platform/MsiApi.h"

namespace BramoInstaller::Platform {

MsiApi MsiApi::Linked()
{
    MsiApi api{};
    api.databaseNew = &libmsi_database_new;
    api.queryNew = &libmsi_query_new;
    api.queryExecute = &libmsi_query_execute;
    api.queryFetch = &libmsi_query_fetch;
    api.queryClose = &libmsi_query_close;
    api.queryGetColumnInfo = &libmsi_query_get_column_info;
    api.queryGetError = &libmsi_query_get_error;
    api.recordNew = &libmsi_record_new;
    api.recordIsNull = &libmsi_record_is_null;
    api.recordGetString = &libmsi_record_get_string;
    api.recordSetString = &libmsi_record_set_string;
    api.recordGetStream = &libmsi_record_get_stream;
    api.recordGetFieldCount = &libmsi_record_get_field_count;
    api.summaryInfoNew = &libmsi_summary_info_new;
    api.summaryInfoGetString = &libmsi_summary_info_get_string;
    api.cabinetNew = &gcab_cabinet_new;
    api.cabinetLoad = &gcab_cabinet_load;
    api.cabinetExtractSimple = &gcab_cabinet_extract_simple;
    api.cabinetFileGetName = &gcab_file_get_name;
    api.objectUnref = &g_object_unref;
    api.fileNewForPath = &g_file_new_for_path;
    api.fileRead = &g_file_read;
    api.inputStreamRead = &g_input_stream_read;
    api.memoryInputStreamNewFromBytes = &g_memory_input_stream_new_from_bytes;
    return api;
}

const MsiApi* MsiApi::Get(QString*)
{
    static const MsiApi linked = Linked();
    return &linked;
}

} // namespace BramoInstaller::Platform
