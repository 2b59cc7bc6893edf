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

private:
    /// Copies the payload as this run checked it; refuses a name that would land outside the cache folder.
    void CachePayload(const QString& packageFolder, const QString& cacheFolder, const QString& fileName);
};

} // namespace BramoInstaller::PackageManager::Sequence
