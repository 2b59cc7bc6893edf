#pragma once

#include <functional>
#include <string>

// The one reading and one writing routine behind the policy records' file operations.
namespace BramoInstaller::Qarv::PolicyFile {

/// Refused (false, nothing logged) for an empty path, a symbolic link or a folder.
bool usable(const std::string& path);
/// Calls read with the whole file; false when the file cannot be opened. Errors are logged and give false.
bool open(const std::string& path, const std::function<void(std::istream&)>& read);
/// Writes the text of write into a temporary file beside path, then renames it over path.
bool save(const std::string& path, const std::function<void(std::ostream&)>& write);

} // namespace BramoInstaller::Qarv::PolicyFile
