#include "util/Enumerations.h"

#include <array>

namespace BramoInstaller::Qarv {

namespace {

template <std::size_t N> std::string nameOf(const std::array<const char*, N>& names, int value)
{
    if (value < 0 || static_cast<std::size_t>(value) >= N)
        return {};
    return names[static_cast<std::size_t>(value)];
}

template <typename Enum, std::size_t N>
Enum valueOf(const std::array<const char*, N>& names, const std::string& text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (text == names[i])
            return static_cast<Enum>(i);
    return static_cast<Enum>(N);
}

// In value order: the index is the value.
const std::array<const char*, 3> levelNames{"kCollectionLevelOptOut", "kCollectionLevelOptIn",
                                            "kCollectionLevelOptUnknown"};
const std::array<const char*, 4> stateNames{"kCollectionStateDisabled", "kCollectionStateAccepted",
                                            "kCollectionStateDeclined", "kCollectionStateNoAction"};
const std::array<const char*, 4> policyNames{"kCollectionPolicyNothing", "kCollectionPolicyGeneric",
                                             "kCollectionPolicyAnonymous", "kCollectionPolicyPersonal"};
const std::array<const char*, 2> endpointNames{"kEndpointTypeMetric", "kEndpointTypeTrace"};
const std::array<const char*, 4> rotationNames{"kIDRotationPolicyNever", "kIDRotationPolicyMonthly",
                                               "kIDRotationPolicyWeekly", "kIDRotationPolicyDaily"};
const std::array<const char*, 2> trackingNames{"kIDTrackingModePerProduct", "kIDTrackingModeConsolidated"};
const std::array<const char*, 2> payloadNames{"kPayloadTypeProductMetric", "kPayloadTypeCustomMetric"};

} // namespace

std::string to_string(CollectionLevel value)
{
    return nameOf(levelNames, value);
}
std::string to_string(CollectionState value)
{
    return nameOf(stateNames, value);
}
std::string to_string(CollectionPolicy value)
{
    return nameOf(policyNames, value);
}
std::string to_string(EndpointType value)
{
    return nameOf(endpointNames, value);
}
std::string to_string(IDRotationPolicy value)
{
    return nameOf(rotationNames, value);
}
std::string to_string(IDTrackingMode value)
{
    return nameOf(trackingNames, value);
}
std::string to_string(PayloadType value)
{
    return nameOf(payloadNames, value);
}

CollectionLevel collection_level(const std::string& text)
{
    return valueOf<CollectionLevel>(levelNames, text);
}
CollectionPolicy collection_policy(const std::string& text)
{
    return valueOf<CollectionPolicy>(policyNames, text);
}
CollectionState collection_state(const std::string& text)
{
    return valueOf<CollectionState>(stateNames, text);
}
EndpointType endpoint_type(const std::string& text)
{
    return valueOf<EndpointType>(endpointNames, text);
}
IDRotationPolicy id_rotation_policy(const std::string& text)
{
    return valueOf<IDRotationPolicy>(rotationNames, text);
}
IDTrackingMode id_tracking_mode(const std::string& text)
{
    return valueOf<IDTrackingMode>(trackingNames, text);
}
PayloadType payload_type(const std::string& text)
{
    return valueOf<PayloadType>(payloadNames, text);
}

} // namespace BramoInstaller::Qarv
