#pragma once

#include <atomic>

namespace BramoInstaller::InstallClient {

/// Takes the engine's busy flag for one request to a worker. The flag is given back when the request
/// leaves by any path (an exception included) unless it was handed over to the worker, whose answer gives
/// it back; so a request that fails before it reaches the worker never blocks every later one.
class BusyClaim
{
public:
    /// Takes the flag when it is free; Claimed() tells.
    explicit BusyClaim(std::atomic_bool& flag) : flag(flag), claimed(!flag.exchange(true)) {}
    ~BusyClaim()
    {
        if (claimed && !handedOver) {
            flag.exchange(false);
        }
    }
    BusyClaim(const BusyClaim&) = delete;
    BusyClaim& operator=(const BusyClaim&) = delete;

    bool Claimed() const { return claimed; }
    /// The worker has the request now; its answer clears the flag.
    void HandOver() { handedOver = true; }

private:
    std::atomic_bool& flag;
    bool claimed;
    bool handedOver = false;
};

} // namespace BramoInstaller::InstallClient
