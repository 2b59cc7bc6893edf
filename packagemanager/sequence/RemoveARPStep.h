#pragma once

#include "packagemanager/sequence/ARPStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Takes the run's package out of the Add/Remove Programs entry of its product, deleting the entry and its
/// icon copy with the last package ("RemoveARPEntry" of the remove sequence). When a later step of the
/// removal fails, the rollback puts the entry (and the icon copy) back as it was, since the package stays.
class RemoveARPStep : public ARPStep
{
public:
    using ARPStep::ARPStep;

    void Execute() override;
    void Rollback() override;

private:
    RemovedEntry removed;
};

} // namespace BramoInstaller::PackageManager::Sequence
