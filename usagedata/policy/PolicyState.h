#pragma once

#include "policy/Policy.h"

#include <memory>
#include <string>

namespace BramoInstaller::Qarv {

class Provider;

/// What the policy manager knows of one product.
struct PolicyState
{
    /// The active policy.
    Policy policy = Policy::get_invalid();
    /// Built once by the policy manager's get_provider.
    std::shared_ptr<Provider> provider;
    /// The level the consent callback last answered.
    CollectionLevel collection_level = kCollectionLevelOptUnknown;
    /// Whether the machine is outside the maker's network.
    bool external_network = false;
    bool no_default_proxy = false;
    std::string client_id;
    /// Nothing in the library sets it; the attribute stays for policies that ask for it.
    std::string personal_id;
    std::string product_name;
    std::string product_id;
    /// The persistent user id in force.
    std::string user_id;
    std::string proxy;
    std::string no_proxy;
};

} // namespace BramoInstaller::Qarv
