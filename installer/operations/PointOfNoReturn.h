#pragma once

#include <atomic>

namespace BramoInstaller::InstallClient {

/// The moment a run has stored its last change. A stop asked for before it rolls the whole run back; one
/// that comes after it finds the run completed and changes nothing. The front end's thread asks for stops
/// while the worker thread runs towards the point: whichever comes first decides, so what the front end
/// tells of an interrupt is what the run does.
class PointOfNoReturn
{
public:
    /// True when the stop is taken (the run rolls back), false when the run has passed the point already.
    bool RequestStop();
    /// A stop that is taken and not yet acted on is withdrawn; a run that has passed stays passed.
    void WithdrawStop();
    /// The run's last change is stored: true when the run passes (it has completed), false when a stop was
    /// taken first, so the run rolls back.
    bool Pass();
    bool HasPassed() const { return state.load() == Passed; }
    /// For the next run.
    void Reset() { state.store(Open); }

private:
    enum : int
    {
        Open,
        Stopping,
        Passed,
    };
    std::atomic<int> state{Open};
};

} // namespace BramoInstaller::InstallClient
