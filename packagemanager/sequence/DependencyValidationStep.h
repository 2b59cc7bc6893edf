#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

namespace BramoInstaller::DataModel {
class Dependency;
}

namespace BramoInstaller::PackageManagerCommon::DB {
class CacheDatabase;
}

namespace BramoInstaller::PackageManager::Sequence {

/// Refuses the install while a required dependency is not installed in a matching version for the
/// product tags of the run.
class DependencyValidationStep : public BaseSequenceStep
{
public:
    DependencyValidationStep(DataManager* data, PackageManagerCommon::DB::CacheDatabase* database,
                             const QString& name);

    void Execute() override;
    void Rollback() override;

private:
    bool CheckDependency(const DataModel::Dependency& dependency);

    PackageManagerCommon::DB::CacheDatabase* database;
};

} // namespace BramoInstaller::PackageManager::Sequence
