#include "handlers/PolicyHandler.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <unordered_map>

namespace BramoInstaller::Qarv {

namespace {

class PolicyHandlerImpl : public PolicyHandler
{
public:
    PolicyHandlerImpl(const Policies& policies, std::function<void(PolicyEvent, const std::string&)> callback)
        : callback(std::move(callback))
    {
        set_policies(policies);
    }

    int handle(HttpRequest& request, HttpResponse& response) override;

    void set_policies(const Policies& list) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const Policy& policy : list)
            policies[policy.product][policy.jurisdiction] = policy;
    }

    void set_default_jurisdiction(const std::string& jurisdiction) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        defaultJurisdiction = jurisdiction;
    }

    unsigned served_count() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return served;
    }

private:
    void report(PolicyEvent event, const std::string& text)
    {
        if (callback)
            callback(event, text);
    }

    std::mutex mutex;
    unsigned served = 0;
    std::unordered_map<std::string, std::unordered_map<std::string, Policy>> policies;
    std::string defaultJurisdiction;
    std::function<void(PolicyEvent, const std::string&)> callback;
};

int PolicyHandlerImpl::handle(HttpRequest& request, HttpResponse& response)
{
    std::lock_guard<std::mutex> lock(mutex);
    report(kPolicyEventProgress, "Policy request " + request.body + "\n");
    response.headers["Content-Type"] = "text/plain";
    if (request.body.empty()) {
        report(kPolicyEventFailure, "Method not allowed");
        response.body = "Method not allowed\n";
        return 404;
    }
    std::string product;
    std::string jurisdiction = defaultJurisdiction;
    try {
        const nlohmann::json input = nlohmann::json::parse(request.body).at("input");
        product = input.at("product").get<std::string>();
        if (input.is_object() && input.contains("jurisdiction"))
            jurisdiction = input.at("jurisdiction").get<std::string>();
    } catch (const std::exception&) {
        report(kPolicyEventFailure, "Couldn't parse a policy request\n");
        return 404;
    }
    const auto forProduct = policies.find(product);
    if (forProduct == policies.end()) {
        report(kPolicyEventFailure, "No policy for product '" + product + "'\n");
        return 404;
    }
    const auto found = forProduct->second.find(jurisdiction);
    if (found == forProduct->second.end()) {
        report(kPolicyEventFailure, "Unknown jurisdiction '" + jurisdiction + "'\n");
        return 404;
    }
    response.headers["Content-Type"] = "application/json";
    response.body = "{\"result\":[" + found->second.to_json_string() + "]}";
    report(kPolicyEventProgress, "Sending policy" + response.body + "\n");
    ++served;
    return 200;
}

} // namespace

std::shared_ptr<PolicyHandler>
create_policy_handler(const Policies& policies, std::function<void(PolicyEvent, const std::string&)> callback)
{
    return std::make_shared<PolicyHandlerImpl>(policies, std::move(callback));
}

} // namespace BramoInstaller::Qarv
