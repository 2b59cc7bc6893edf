#pragma once

#include "core/version/Version.h"
#include "packagemanager/sequence/BaseSequenceStep.h"

#include <QList>

namespace BramoInstaller::PackageManager::Sequence {

/// Integrates the package's plug-ins into the Visual Studio versions the installer selected (a package
/// variable "NEED_VS<version>_INTEGRATION" of "1" each) and into the Eclipse of "EclipsePath". With a
/// session the work is only recorded for the complete-session run. Failures are logged, never thrown.
class IDEIntegrationInstallStep : public BaseSequenceStep
{
public:
    IDEIntegrationInstallStep(DataManager* data, const QString& name);

    void Execute() override;
    /// Without a session, takes out again exactly what Execute integrated.
    void Rollback() override;

protected:
    QString eclipsePath;
    QList<Core::Version> selectedVersions;
};

/// The repair run's integration: the install step's work, with nothing specific to roll back.
class IDEIntegrationRepairStep : public IDEIntegrationInstallStep
{
public:
    using IDEIntegrationInstallStep::IDEIntegrationInstallStep;

    void Rollback() override { LogNoSpecificRollback(); }
};

} // namespace BramoInstaller::PackageManager::Sequence
