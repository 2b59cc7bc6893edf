#include "policy/Policy.h"

#include "policy/PolicyFile.h"
#include "util/DebugLog.h"
#include "util/Enumerations.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <sstream>

namespace BramoInstaller::Qarv {

namespace {

using nlohmann::json;

// A JSON number or boolean as a 32-bit integer, fractions cut toward zero; numbers beyond the range are
// held at its ends rather than wrapped.
int32_t toInteger(const json& value)
{
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        return number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                   ? std::numeric_limits<int32_t>::max()
                   : static_cast<int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number > std::numeric_limits<int32_t>::max())
            return std::numeric_limits<int32_t>::max();
        if (number < std::numeric_limits<int32_t>::min())
            return std::numeric_limits<int32_t>::min();
        return static_cast<int32_t>(number);
    }
    const double number = std::trunc(value.get<double>());
    if (std::isnan(number))
        return 0;
    if (number >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (number <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(number);
}

template <typename Enum> Enum readEnum(const json& object, const char* key, Enum fallback)
{
    const auto found = object.find(key);
    if (found == object.end()) {
        debug_msg(1, std::string("field '") + key + "' missing using default " + to_string(fallback));
        return fallback;
    }
    if (found->is_number() || found->is_boolean())
        return static_cast<Enum>(toInteger(*found));
    debug_msg(1, std::string("field '") + key + "' is not an integer and therefore invalid, using default " +
                     to_string(fallback));
    return fallback;
}

void readFields(const json& document, Policy& policy)
{
    const auto found = document.find("fields");
    if (found == document.end())
        return;
    if (!found->is_array()) {
        debug_msg(1, "Warning: the 'fields' entry is not an array, this will be omitted.");
        return;
    }
    for (const json& element : *found) {
        const std::string name = element.at("name").get<std::string>();
        if (name.empty()) {
            debug_msg(1, "metric names must have non-empty string, entry omitted");
            continue;
        }
        policy.fields[name] = readEnum(element, "policy", kCollectionPolicyNothing);
    }
}

void readConsent(const json& element, Policy& policy)
{
    if (element.is_null() || ((element.is_array() || element.is_object()) && element.empty())) {
        debug_msg(1, "Empty consent string, entry omitted");
        return;
    }
    policy.consents.push_back(element.get<std::string>());
}

void readConsents(const json& document, Policy& policy)
{
    const auto found = document.find("consents");
    if (found == document.end())
        return;
    if (found->is_structured()) {
        for (const json& element : *found)
            readConsent(element, policy);
    } else {
        readConsent(*found, policy);
    }
}

Policy fromDocument(const json& document)
{
    Policy policy;
    policy.status = document.at("status").get<std::string>();
    policy.product = document.at("product").get<std::string>();
    policy.jurisdiction = document.at("jurisdiction").get<std::string>();
    policy.country_code = document.at("country_code").get<std::string>();
    policy.endpoint_url = document.at("endpoint_url").get<std::string>();
    if (document.contains("privacy_text"))
        policy.privacy_text = document.at("privacy_text").get<std::string>();
    policy.issued_on = string_to_time(document.at("issued_on").get<std::string>());
    policy.expires_on = string_to_time(document.at("expires_on").get<std::string>());
    policy.collection_state = readEnum(document, "collection_state", kCollectionStateNoAction);
    policy.opt_in = readEnum(document, "opt_in", kCollectionPolicyNothing);
    policy.opt_out = readEnum(document, "opt_out", kCollectionPolicyNothing);
    policy.opt_unknown = readEnum(document, "opt_unknown", kCollectionPolicyNothing);
    policy.id_rotation_policy = readEnum(document, "id_rotation_policy", kIDRotationPolicyMonthly);
    policy.endpoint_type = readEnum(document, "endpoint_type", kEndpointTypeMetric);
    policy.id_tracking_mode = readEnum(document, "id_tracking_mode", kIDTrackingModePerProduct);
    readFields(document, policy);
    readConsents(document, policy);
    policy.consent_level = readEnum(document, "consent_level", kCollectionLevelOptUnknown);
    return policy;
}

bool isEmptyDocument(const json& document)
{
    return document.is_null() || ((document.is_object() || document.is_array()) && document.empty());
}

} // namespace

Policy Policy::create(const std::string& product, const std::string& endpoint_url, EndpointType endpoint_type,
                      const std::string& jurisdiction, const std::string& country_code,
                      const std::string& privacy_text, const Ticks& lifetime)
{
    Policy policy;
    policy.status = "valid";
    policy.product = product;
    policy.jurisdiction = jurisdiction;
    policy.country_code = country_code;
    policy.endpoint_url = endpoint_url;
    policy.privacy_text = privacy_text;
    policy.update_time(lifetime);
    policy.collection_state = kCollectionStateNoAction;
    policy.opt_in = kCollectionPolicyAnonymous;
    policy.opt_out = kCollectionPolicyNothing;
    policy.opt_unknown = kCollectionPolicyNothing;
    policy.id_rotation_policy = kIDRotationPolicyMonthly;
    policy.endpoint_type = endpoint_type;
    policy.id_tracking_mode = kIDTrackingModePerProduct;
    policy.consent_level = kCollectionLevelOptOut;
    return policy;
}

const Policy& Policy::get_invalid()
{
    static const Policy invalid = [] {
        Policy policy;
        policy.collection_state = kCollectionStateDisabled;
        policy.opt_in = kCollectionPolicyAnonymous;
        policy.opt_out = kCollectionPolicyNothing;
        policy.opt_unknown = kCollectionPolicyNothing;
        policy.id_rotation_policy = kIDRotationPolicyMonthly;
        policy.endpoint_type = kEndpointTypeMetric;
        policy.id_tracking_mode = kIDTrackingModePerProduct;
        policy.consent_level = kCollectionLevelOptOut;
        return policy;
    }();
    return invalid;
}

Policy::operator bool() const
{
    const TimePoint now = now_in_seconds();
    if (now < issued_on) {
        debug_msg(1, "Invalid Policy: This policy issued on '" + time_to_string(issued_on) +
                         "' is not valid yet at '" + time_to_string(now) + "'");
        return false;
    }
    if (now >= expires_on) {
        debug_msg(1, "Invalid Policy: This policy expires on '" + time_to_string(expires_on) +
                         "' and has expired at '" + time_to_string(now) + "'");
        return false;
    }
    if (product.empty()) {
        debug_msg(1, "Invalid Policy: Product name undefined");
        return false;
    }
    if (jurisdiction.empty()) {
        debug_msg(1, "Invalid Policy: Jurisdiction  undefined");
        return false;
    }
    if (endpoint_url.empty()) {
        debug_msg(1, "Invalid Policy: Endpoint Url undefined");
        return false;
    }
    return true;
}

bool Policy::operator==(const Policy& other) const
{
    return status == other.status && product == other.product && jurisdiction == other.jurisdiction &&
           country_code == other.country_code && endpoint_url == other.endpoint_url &&
           privacy_text == other.privacy_text && issued_on == other.issued_on &&
           expires_on == other.expires_on && collection_state == other.collection_state &&
           opt_in == other.opt_in && opt_out == other.opt_out && opt_unknown == other.opt_unknown &&
           id_rotation_policy == other.id_rotation_policy && endpoint_type == other.endpoint_type &&
           id_tracking_mode == other.id_tracking_mode && fields == other.fields &&
           consents == other.consents && consent_level == other.consent_level;
}

Policy Policy::from_json_string(const std::string& text)
{
    if (text.empty())
        return get_invalid();
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        debug_msg(1, "from_json_string :" + std::string(error.what()) + " in " + text);
        return get_invalid();
    }
    if (document.is_object() && document.contains("result")) {
        const json result = document["result"];
        document = (result.is_null() || (result.is_array() && result.empty())) ? json() : result.at(0);
    }
    if (isEmptyDocument(document))
        return get_invalid();
    return fromDocument(document);
}

std::string Policy::to_json_string() const
{
    json document = {{"collection_state", collection_state},
                     {"consent_level", consent_level},
                     {"endpoint_type", endpoint_type},
                     {"id_rotation_policy", id_rotation_policy},
                     {"id_tracking_mode", id_tracking_mode},
                     {"opt_in", opt_in},
                     {"opt_out", opt_out},
                     {"opt_unknown", opt_unknown},
                     {"country_code", country_code},
                     {"endpoint_url", endpoint_url},
                     {"jurisdiction", jurisdiction},
                     {"privacy_text", privacy_text},
                     {"product", product},
                     {"status", status},
                     {"expires_on", time_to_string(expires_on)},
                     {"issued_on", time_to_string(issued_on)}};
    if (!consents.empty())
        document["consents"] = consents;
    if (!fields.empty()) {
        json list = json::array();
        for (const auto& [name, level] : fields)
            list.push_back({{"name", name}, {"policy", level}});
        document["fields"] = list;
    }
    return document.dump();
}

std::string Policy::to_pretty_string() const
{
    std::ostringstream out;
    out << "\t            status: " << status << "\n"
        << "\t           product: " << product << "\n"
        << "\t      jurisdiction: " << jurisdiction << "\n"
        << "\t      country_code: " << country_code << "\n"
        << "\t      endpoint_url: " << endpoint_url << "\n"
        << "\t      privacy_text: " << privacy_text << "\n"
        << "\t         issued_on: " << time_to_string(issued_on) << "\n"
        << "\t        expires_on: " << time_to_string(expires_on) << "\n"
        << "\t  collection_state: " << to_string(collection_state) << "\n"
        << "\t            opt_in: " << to_string(opt_in) << "\n"
        << "\t           opt_out: " << to_string(opt_out) << "\n"
        << "\t       opt_unknown: " << to_string(opt_unknown) << "\n"
        << "\tid_rotation_policy: " << to_string(id_rotation_policy) << "\n"
        << "\t     endpoint_type: " << to_string(endpoint_type) << "\n"
        << "\t  id_tracking_mode: " << to_string(id_tracking_mode) << "\n";
    if (!fields.empty()) {
        out << "\tfields{\n";
        for (const auto& [name, level] : fields)
            out << "\t\t" << name << ": " << to_string(level) << "\n";
        out << "\t}\n";
    }
    if (!consents.empty()) {
        out << "\tconsents{\n";
        for (const std::string& consent : consents)
            out << "\t\t" << consent << "\n";
        out << "\t}\n";
    }
    out << "\t  consent_level: " << to_string(consent_level) << "\n";
    return out.str();
}

void Policy::update_time(const Ticks& lifetime)
{
    issued_on = now_in_seconds();
    expires_on = issued_on + lifetime;
}

Policy Policy::open(const std::string& path)
{
    Policy policy;
    if (!PolicyFile::open(path, [&policy](std::istream& in) { in >> policy; }))
        return Policy();
    return policy;
}

bool Policy::save(const std::string& path) const
{
    return PolicyFile::save(path, [this](std::ostream& out) { out << *this; });
}

std::ostream& operator<<(std::ostream& out, const Policy& policy)
{
    return out << policy.to_json_string();
}

std::istream& operator>>(std::istream& in, Policy& policy)
{
    const std::string text(std::istreambuf_iterator<char>(in), {});
    policy = Policy::from_json_string(text);
    return in;
}

} // namespace BramoInstaller::Qarv
