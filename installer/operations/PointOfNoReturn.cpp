/*
 * Each transition here is one compare-and-swap, and after a failed swap the refreshed expected
 * value lets a repeated request get the same answer as the first.
 */
#include "installer/operations/PointOfNoReturn.h"

namespace BramoInstaller::InstallClient {

bool PointOfNoReturn::RequestStop()
{
    int expected = Open;
    return state.compare_exchange_strong(expected, Stopping) || expected == Stopping;
}

void PointOfNoReturn::WithdrawStop()
{
    int expected = Stopping;
    state.compare_exchange_strong(expected, Open);
}

bool PointOfNoReturn::Pass()
{
    int expected = Open;
    return state.compare_exchange_strong(expected, Passed) || expected == Passed;
}

} // namespace BramoInstaller::InstallClient
