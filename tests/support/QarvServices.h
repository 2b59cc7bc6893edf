#pragma once

#include "handlers/IngestHandler.h"
#include "handlers/PolicyHandler.h"
#include "server/HttpServer.h"
#include "tests/support/noqt/PatientWait.h"

#include <chrono>
#include <memory>
#include <string>

namespace BramoInstaller::TestSupport {

/// The usage-data library's remote services played by its own local server on 127.0.0.1: a policy service
/// that knows the given products (jurisdiction "any", metrics to the ingest endpoint, the user opted in,
/// anonymous attributes allowed) and an ingest endpoint that keeps every metric posted to it.
class QarvServices
{
public:
    explicit QarvServices(const std::vector<std::string>& products = {"Studio"});

    /// A policy as the service hands it out, valid for an hour from the library's clock.
    Qarv::Policy PolicyFor(const std::string& product) const;
    std::string PolicyUrl() const { return server->handler_url("policy-service"); }
    std::string IngestUrl() const { return server->handler_url("v1"); }
    Qarv::PolicyHandler& Policies() { return *policyHandler; }
    /// Every transaction received so far.
    Qarv::Transactions Received() { return ingestHandler->snapshot(); }
    /// The data points received for the metric, after waiting until at least count have come.
    Qarv::DataPoints
    WaitForMetric(const std::string& metric, std::size_t count = 1,
                  std::chrono::milliseconds limit = std::chrono::milliseconds(NoQt::PatientWaitMs));
    /// Every metric name received, in arrival order.
    std::vector<std::string> MetricNames();

private:
    std::shared_ptr<Qarv::PolicyHandler> policyHandler;
    std::shared_ptr<Qarv::IngestHandler> ingestHandler;
    std::shared_ptr<Qarv::HttpServer> server;
};

} // namespace BramoInstaller::TestSupport
