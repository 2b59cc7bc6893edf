#pragma once

#include "policy/Policy.h"

#include <list>

namespace BramoInstaller::Qarv {

/// An ordered list of policies; keeps duplicates and the order of insertion.
class QARV_EXPORT Policies : public std::list<Policy>
{
public:
    using std::list<Policy>::list;

    /// A JSON array of policy objects; reading stops at the first element that cannot be read, keeping what
    /// came before.
    static Policies from_json_string(const std::string& text);
    std::string to_json_string() const;

    void update_time(const Ticks& lifetime);
    void set_endpoint_url(const std::string& url);
    /// Erases the policies of that product and jurisdiction, an empty argument matching any; the count
    /// erased.
    unsigned remove(const std::string& product, const std::string& jurisdiction);
    /// One entry per policy of other, in its order: the first of this list with its product or its
    /// jurisdiction, else the policy of other itself.
    Policies merge(const Policies& other) const;

    static Policies open(const std::string& path);
    bool save(const std::string& path) const;
};

QARV_EXPORT std::ostream& operator<<(std::ostream& out, const Policies& policies);
QARV_EXPORT std::istream& operator>>(std::istream& in, Policies& policies);

/// Test data: 2048 valid policies covering every combination of the policy's enumerations.
QARV_EXPORT Policies get_all_possible_policies(const std::string& product, const std::string& endpoint_url,
                                               const Policies& list);

} // namespace BramoInstaller::Qarv
