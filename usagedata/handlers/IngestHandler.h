#pragma once

#include "metrics/Transaction.h"
#include "server/HttpServer.h"

#include <functional>
#include <memory>

namespace BramoInstaller::Qarv {

enum IngestEvent : int32_t
{
    kIngestEventFailure = 0,
    kIngestEventCompleted = 1,
    kIngestEventResource = 2,
};

/// Accepts OTLP/JSON metric documents and keeps them as transactions, optionally after a random delay that
/// imitates a slow endpoint.
class QARV_EXPORT IngestHandler : public HttpHandler
{
public:
    /// Every transaction received so far, in arrival order. Read it while no request is in flight, or
    /// through snapshot().
    virtual Transactions& transactions() = 0;
    virtual void clear_transactions() = 0;
    /// A copy taken under the handler's own lock, safe while requests arrive.
    virtual Transactions snapshot() = 0;
};

/// max_delay in milliseconds, 0 for none.
QARV_EXPORT std::shared_ptr<IngestHandler>
create_ingest_handler(std::function<void(IngestEvent, const std::string&, const Transaction&)> callback,
                      uint64_t max_delay);

} // namespace BramoInstaller::Qarv
