#pragma once

#include <qarv/qarv.h>

#include <string>

namespace BramoInstaller::Qarv {

/// Every byte through the runtime's upper-case mapping.
QARV_EXPORT std::string uppercase(const std::string& text);
/// Whether part occurs in text, ignoring case; an empty part always does.
QARV_EXPORT bool contains_string_any_case(const std::string& text, const std::string& part);
/// Whether the text can stand as one file name inside the library folder: not empty, not "." or "..",
/// and no "/", "\", ".." or control character in it.
QARV_EXPORT bool is_plain_name(const std::string& text);

} // namespace BramoInstaller::Qarv
