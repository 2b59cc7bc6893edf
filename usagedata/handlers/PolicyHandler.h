#pragma once

#include "policy/Policies.h"
#include "server/HttpServer.h"

#include <functional>
#include <memory>

namespace BramoInstaller::Qarv {

enum PolicyEvent : int32_t
{
    kPolicyEventProgress = 0,
    kPolicyEventFailure = 2,
};

/// Answers policy-service requests from a fixed set of policies, by product and jurisdiction.
class QARV_EXPORT PolicyHandler : public HttpHandler
{
public:
    virtual void set_policies(const Policies& policies) = 0;
    /// Used for requests that name no jurisdiction.
    virtual void set_default_jurisdiction(const std::string& jurisdiction) = 0;
    virtual unsigned served_count() = 0;
};

QARV_EXPORT std::shared_ptr<PolicyHandler>
create_policy_handler(const Policies& policies,
                      std::function<void(PolicyEvent, const std::string&)> callback);

} // namespace BramoInstaller::Qarv
