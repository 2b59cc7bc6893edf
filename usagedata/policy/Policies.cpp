#include "policy/Policies.h"

#include "policy/PolicyFile.h"
#include "util/DebugLog.h"

#include <nlohmann/json.hpp>

namespace BramoInstaller::Qarv {

Policies Policies::from_json_string(const std::string& text)
{
    Policies policies;
    if (text.empty())
        return policies;
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        const auto append = [&policies](const nlohmann::json& element) {
            policies.push_back(Policy::from_json_string(element.dump()));
        };
        if (document.is_structured()) {
            for (const nlohmann::json& element : document)
                append(element);
        } else {
            append(document);
        }
    } catch (const std::exception& error) {
        debug_msg(1, "multiple_from_json_string Error :" + std::string(error.what()) + " in " + text);
    }
    return policies;
}

std::string Policies::to_json_string() const
{
    std::string text = "[\n";
    for (auto it = begin(); it != end(); ++it) {
        if (it != begin())
            text += ",\n";
        text += it->to_json_string();
    }
    return text + "]\n";
}

void Policies::update_time(const Ticks& lifetime)
{
    for (Policy& policy : *this)
        policy.update_time(lifetime);
}

void Policies::set_endpoint_url(const std::string& url)
{
    for (Policy& policy : *this)
        policy.endpoint_url = url;
}

unsigned Policies::remove(const std::string& product, const std::string& jurisdiction)
{
    unsigned erased = 0;
    for (auto it = begin(); it != end();) {
        if ((product.empty() || it->product == product) &&
            (jurisdiction.empty() || it->jurisdiction == jurisdiction)) {
            it = erase(it);
            ++erased;
        } else {
            ++it;
        }
    }
    return erased;
}

Policies Policies::merge(const Policies& other) const
{
    Policies merged;
    for (const Policy& wanted : other) {
        const Policy* chosen = &wanted;
        for (const Policy& mine : *this) {
            if (mine.product == wanted.product || mine.jurisdiction == wanted.jurisdiction) {
                chosen = &mine;
                break;
            }
        }
        merged.push_back(*chosen);
    }
    return merged;
}

Policies Policies::open(const std::string& path)
{
    Policies policies;
    if (!PolicyFile::open(path, [&policies](std::istream& in) { in >> policies; }))
        return Policies();
    return policies;
}

bool Policies::save(const std::string& path) const
{
    return PolicyFile::save(path, [this](std::ostream& out) { out << *this; });
}

std::ostream& operator<<(std::ostream& out, const Policies& policies)
{
    return out << policies.to_json_string();
}

std::istream& operator>>(std::istream& in, Policies& policies)
{
    const std::string text(std::istreambuf_iterator<char>(in), {});
    policies = Policies::from_json_string(text);
    return in;
}

Policies get_all_possible_policies(const std::string& product, const std::string& endpoint_url,
                                   const Policies&)
{
    Policies policies;
    const TimePoint now = now_in_seconds();
    int number = 0;
    for (int state = 0; state < 4; ++state)
        for (int optIn = 0; optIn < 4; ++optIn)
            for (int optOut = 0; optOut < 4; ++optOut)
                for (int optUnknown = 0; optUnknown < 4; ++optUnknown)
                    for (int rotation = 0; rotation < 4; ++rotation)
                        for (int endpoint = 0; endpoint < 2; ++endpoint, ++number) {
                            Policy& policy = policies.emplace_back();
                            policy.status = "valid";
                            policy.product = product;
                            policy.jurisdiction = "jurisdiction_" + std::to_string(number);
                            policy.country_code = std::to_string(number);
                            policy.endpoint_url = endpoint_url;
                            policy.privacy_text = "license_text" + std::to_string(number);
                            policy.issued_on = now;
                            policy.expires_on = now + std::chrono::hours(1);
                            policy.collection_state = static_cast<CollectionState>(state);
                            policy.opt_in = static_cast<CollectionPolicy>(optIn);
                            policy.opt_out = static_cast<CollectionPolicy>(optOut);
                            policy.opt_unknown = static_cast<CollectionPolicy>(optUnknown);
                            policy.id_rotation_policy = static_cast<IDRotationPolicy>(rotation);
                            policy.endpoint_type = static_cast<EndpointType>(endpoint);
                            policy.id_tracking_mode = kIDTrackingModePerProduct;
                        }
    return policies;
}

} // namespace BramoInstaller::Qarv
