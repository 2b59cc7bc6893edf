#pragma once

#include <exception>
#include <string>

// Shared rules of the library's own files (ids and policies).
namespace BramoInstaller::Qarv {

/// False for an empty path and for a symbolic link or a folder standing there: the library's files are
/// never read or written through one.
bool is_usable_file_path(const std::string& path);
/// "Exception in <where>: <text>", or "Unknown exception in <where>" without one, at debug level 1.
void log_exception(const char* where, const std::exception* error);

} // namespace BramoInstaller::Qarv
