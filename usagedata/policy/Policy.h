#pragma once

#include "util/TimePoint.h"

#include <qarv/qarv.h>

#include <istream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace BramoInstaller::Qarv {

/// For one product in one jurisdiction: whether and how usage data may be collected, where it goes, how
/// user ids are kept, and the consent the user gave. Its JSON text is the form of the policy cache files
/// and of the policy service's answers.
class QARV_EXPORT Policy
{
public:
    std::string status;
    std::string product;
    std::string jurisdiction;
    std::string country_code;
    std::string endpoint_url;
    std::string privacy_text;
    TimePoint issued_on{};
    TimePoint expires_on{};
    // A default policy is never valid, so these initial values are never acted on.
    CollectionState collection_state = kCollectionStateDisabled;
    CollectionPolicy opt_in = kCollectionPolicyNothing;
    CollectionPolicy opt_out = kCollectionPolicyNothing;
    CollectionPolicy opt_unknown = kCollectionPolicyNothing;
    IDRotationPolicy id_rotation_policy = kIDRotationPolicyNever;
    EndpointType endpoint_type = kEndpointTypeMetric;
    IDTrackingMode id_tracking_mode = kIDTrackingModePerProduct;
    std::unordered_map<std::string, CollectionPolicy> fields;
    std::vector<std::string> consents;
    CollectionLevel consent_level = kCollectionLevelOptOut;

    /// A "valid" policy that holds from now for lifetime.
    static Policy create(const std::string& product, const std::string& endpoint_url,
                         EndpointType endpoint_type, const std::string& jurisdiction,
                         const std::string& country_code, const std::string& privacy_text,
                         const Ticks& lifetime);
    /// The one shared policy that switches collection off.
    static const Policy& get_invalid();

    /// Holds now, and names a product, a jurisdiction and an endpoint; the first failing check is logged.
    explicit operator bool() const;
    bool operator==(const Policy& other) const;
    bool operator!=(const Policy& other) const { return !(*this == other); }

    /// The invalid policy for an empty, malformed or empty document; the JSON library's error for a document
    /// whose required members are missing or of the wrong type.
    static Policy from_json_string(const std::string& text);
    /// Compact, keys in ascending order.
    std::string to_json_string() const;
    std::string to_pretty_string() const;

    void update_time(const Ticks& lifetime);

    /// A default-constructed policy for a missing, unreadable or refused file.
    static Policy open(const std::string& path);
    /// Written through a temporary file and a rename, so readers never see half a policy. Refuses links and
    /// folders.
    bool save(const std::string& path) const;
};

QARV_EXPORT std::ostream& operator<<(std::ostream& out, const Policy& policy);
/// Reads the rest of the stream as one text.
QARV_EXPORT std::istream& operator>>(std::istream& in, Policy& policy);

} // namespace BramoInstaller::Qarv
