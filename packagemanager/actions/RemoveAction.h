#pragma once

#include "packagemanager/actions/BaseAction.h"

namespace BramoInstaller::PackageManager {

/// Runs the remove sequence, then removes the run's ownership of the package, under one write transaction
/// of the cache database taken before anything is removed: a database that cannot be written leaves the
/// package as it was. What the sequence takes away is kept in a RemovalBackup until the commit is made,
/// and put back when the removal or the database write fails; the log says which happened.
class RemoveAction : public BaseAction
{
public:
    using BaseAction::BaseAction;
    void Execute() override;

private:
    void RunRemoveSequence();
};

} // namespace BramoInstaller::PackageManager
