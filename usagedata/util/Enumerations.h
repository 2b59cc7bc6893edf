#pragma once

#include <qarv/qarv.h>

#include <string>

// Text forms of the seven enumerations: the enumerator names.
namespace BramoInstaller::Qarv {

/// The enumerator name; empty for a value outside the enumeration.
QARV_EXPORT std::string to_string(CollectionLevel value);
QARV_EXPORT std::string to_string(CollectionState value);
QARV_EXPORT std::string to_string(CollectionPolicy value);
QARV_EXPORT std::string to_string(EndpointType value);
QARV_EXPORT std::string to_string(IDRotationPolicy value);
QARV_EXPORT std::string to_string(IDTrackingMode value);
QARV_EXPORT std::string to_string(PayloadType value);

/// The value whose name is exactly the text; the number of values for any other text.
QARV_EXPORT CollectionLevel collection_level(const std::string& text);
QARV_EXPORT CollectionPolicy collection_policy(const std::string& text);
QARV_EXPORT CollectionState collection_state(const std::string& text);
QARV_EXPORT EndpointType endpoint_type(const std::string& text);
QARV_EXPORT IDRotationPolicy id_rotation_policy(const std::string& text);
QARV_EXPORT IDTrackingMode id_tracking_mode(const std::string& text);
QARV_EXPORT PayloadType payload_type(const std::string& text);

} // namespace BramoInstaller::Qarv
