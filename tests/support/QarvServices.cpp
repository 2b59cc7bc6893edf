#include "tests/support/QarvServices.h"

#include <thread>

namespace BramoInstaller::TestSupport {

QarvServices::QarvServices(const std::vector<std::string>& products)
    : policyHandler(Qarv::create_policy_handler({}, {})), ingestHandler(Qarv::create_ingest_handler({}, 0)),
      server(Qarv::create_server("127.0.0.1", 0, {{"policy-service", policyHandler}, {"v1", ingestHandler}}))
{
    Qarv::Policies policies;
    for (const std::string& product : products)
        policies.push_back(PolicyFor(product));
    policyHandler->set_policies(policies);
}

Qarv::Policy QarvServices::PolicyFor(const std::string& product) const
{
    Qarv::Policy policy =
        Qarv::Policy::create(product, IngestUrl(), kEndpointTypeMetric, "any", "DE",
                             "Usage data helps us improve " + product, std::chrono::hours(1));
    policy.consents = {"usage statistics", "crash reports"};
    policy.consent_level = kCollectionLevelOptIn;
    policy.collection_state = kCollectionStateAccepted;
    return policy;
}

Qarv::DataPoints QarvServices::WaitForMetric(const std::string& metric, std::size_t count,
                                             std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Qarv::DataPoints points;
        for (const Qarv::Transaction& transaction : Received()) {
            const auto found = transaction.metrics.find(metric);
            if (found != transaction.metrics.end())
                points.insert(points.end(), found->second.begin(), found->second.end());
        }
        if (points.size() >= count || std::chrono::steady_clock::now() >= until)
            return points;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::string> QarvServices::MetricNames()
{
    std::vector<std::string> names;
    for (const Qarv::Transaction& transaction : Received())
        for (const auto& entry : transaction.metrics)
            for (std::size_t i = 0; i < entry.second.size(); ++i)
                names.push_back(entry.first);
    return names;
}

} // namespace BramoInstaller::TestSupport
