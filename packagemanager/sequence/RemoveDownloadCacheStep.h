#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

namespace BramoInstaller::Core::Utils {
class BaseInstance;
}

namespace BramoInstaller::PackageManager::Sequence {

/// Removes the package's folder of the download cache (and the download cache once it is empty) unless
/// another product of this instance or a package of another installation instance still refers to it.
/// Its failures never change a removal's outcome.
class RemoveDownloadCacheStep : public BaseSequenceStep
{
public:
    RemoveDownloadCacheStep(DataManager* data, const QString& name);

    void Execute() override;
    void Rollback() override;
    bool IsRollbackRequired() override { return false; }

private:
    /// Sets shared when the instance still refers to the download cache.
    void FindDownloadCacheReference(Core::Utils::BaseInstance* instance);

    QString downloadCache;
    bool shared = false;
};

} // namespace BramoInstaller::PackageManager::Sequence
