#pragma once

#include <qarv/qarv.h>

#include <ostream>
#include <string>

// The library's debug log: messages of a level up to QARV_DEBUG go to a replaceable stream (standard
// error by default). Network failures show only here.
namespace BramoInstaller::Qarv {

/// QARV_DEBUG as a decimal integer, read anew each time; 0 when unset or not a number.
QARV_EXPORT int get_debug_level();
/// Writes "QARV_DEBUG: " text and a line end when the debug level is at least level.
QARV_EXPORT void debug_msg(int level, const std::string& text);
/// printf-style into a 200-byte buffer (longer results are cut to 199 characters), then as debug_msg.
QARV_EXPORT void debug_printf(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
QARV_EXPORT std::ostream& get_log_stream();
/// The caller keeps ownership of the stream; null puts standard error back.
QARV_EXPORT void set_log_stream(std::ostream* stream);

/// The indentation of the records' text form.
QARV_EXPORT std::string tab();
QARV_EXPORT void inc_tab();
QARV_EXPORT void dec_tab();

} // namespace BramoInstaller::Qarv
