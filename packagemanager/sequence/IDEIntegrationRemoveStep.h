#pragma once

#include "packagemanager/sequence/BaseSequenceStep.h"

namespace BramoInstaller::PackageManager::Sequence {

/// Takes the package's plug-ins out of every Visual Studio version they serve and out of the Eclipse of
/// "EclipsePath"; with a session only recorded. Failures are logged, never thrown.
class IDEIntegrationRemoveStep : public BaseSequenceStep
{
public:
    IDEIntegrationRemoveStep(DataManager* data, const QString& name);

    void Execute() override;
    void Rollback() override { LogNoSpecificRollback(); }

private:
    QString eclipsePath;
};

} // namespace BramoInstaller::PackageManager::Sequence
