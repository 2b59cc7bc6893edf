#pragma once

#include "packagemanager/sequence/CreatePackageCacheStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Writes the manifest, its signature and the cached payloads that the repair checked over the package's
/// copies in the unified package cache, so that a copy found wrong is whole again for a later repair or
/// removal. The repaired package does not depend on its cache: a copy that cannot be written is logged and
/// the repair stands, and there is nothing to roll back.
class RepairPackageCacheStep : public CreatePackageCacheStep
{
public:
    using CreatePackageCacheStep::CreatePackageCacheStep;

    bool IsRollbackRequired() override { return false; }
    void Rollback() override;
};

} // namespace BramoInstaller::PackageManager::Sequence
