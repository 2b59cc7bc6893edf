#pragma once

#include <qarv/qarv.h>

#include <string>

// Environment switches of the library, each read anew at every use so that tests and programs can turn
// them at run time.
namespace BramoInstaller::Qarv {

/// Which provider collectors get: 2 writes to a stream, 3 sends OTLP/JSON, 4 is the null provider's.
enum ProviderType : int
{
    kProviderTypeOstream = 2,
    kProviderTypeOtlp = 3,
    kProviderTypeNull = 4,
};

/// The variable's value; empty when unset.
std::string environment_text(const char* name);
/// The variable as a decimal integer; 0 when unset or not a number.
int environment_integer(const char* name);

/// Sets a variable from "name=value".
QARV_EXPORT void put_env(const std::string& text);
QARV_EXPORT void set_env(const std::string& name, const std::string& value);

QARV_EXPORT bool get_null_collector_enabled();
QARV_EXPORT bool get_null_socket_enabled();
/// From QARV_COLLECTOR: "ostream" 2; "otlp", "default", unset and anything else 3.
QARV_EXPORT ProviderType get_provider_type();
QARV_EXPORT std::string qarv_version();

} // namespace BramoInstaller::Qarv
