#pragma once

#include <qarv/qarv.h>

#include <string>

// The library folder and the persistent user ids kept in it, one file per id name. An id file holds the
// id without a line end; its modification time is the id's creation time, which drives rotation.
namespace BramoInstaller::Qarv {

/// The id that stands for one that could not be stored.
QARV_EXPORT extern const char* const kNilId;

/// $XDG_DATA_HOME/bramo/qarv (or ~/.local/share/bramo/qarv); empty when neither variable is set.
QARV_EXPORT std::string get_config_directory();
/// Creates the library folder when missing and joins name to it; empty when the folder cannot be made or
/// name is not one plain file name (is_plain_name).
QARV_EXPORT std::string get_persistent_path(const std::string& name);
/// The stored id of that name, or a new one when there is none, it is corrupt or its rotation period has
/// passed. Never fails: the nil id when nothing can be stored.
QARV_EXPORT std::string get_persistent_id(const std::string& name, IDRotationPolicy rotation);
/// A new id stored under name; the nil id when it cannot be stored.
QARV_EXPORT std::string generate_new_persistent_id(const std::string& name);
/// Deletes the id file of that name, the one get_persistent_id reads and writes; true when one was deleted.
QARV_EXPORT bool forget_persistent_id(const std::string& name);
/// 8-4-4-4-12 upper-case hexadecimal digits.
QARV_EXPORT bool is_valid_id(const std::string& text);
/// A new random id, not stored.
QARV_EXPORT std::string make_new_uuid();

} // namespace BramoInstaller::Qarv
