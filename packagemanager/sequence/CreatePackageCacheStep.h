#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Keeps the package's manifest, its signature and the payloads marked for caching in the package's
/// folder of the unified package cache; the rollback removes that folder.
class CreatePackageCacheStep : public BaseSequenceStep
{
public:
    CreatePackageCacheStep(DataManager* data, const QString& name);

    void Execute() override;
    void Rollback() override;
};

} // namespace BramoInstaller::PackageManager::Sequence
