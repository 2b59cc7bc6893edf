#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Removes the package's folder of the unified package cache, unless another product still has the
/// package, and then the cache itself once it is empty. Its failures never change a removal's outcome.
class RemovePackageCacheStep : public BaseSequenceStep
{
public:
    RemovePackageCacheStep(DataManager* data, const QString& name);

    void Execute() override;
    void Rollback() override {}
    bool IsRollbackRequired() override { return false; }
};

} // namespace BramoInstaller::PackageManager::Sequence
