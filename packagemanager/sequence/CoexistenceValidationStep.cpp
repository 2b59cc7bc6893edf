#include "packagemanager/sequence/CoexistenceValidationStep.h"

#include "core/exception/MsiCoexistenceException.h"
#include "core/log/Log.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/coexistence/CoexistenceHandler.h"
#include "packagemanager/DataManager.h"

namespace BramoInstaller::PackageManager::Sequence {

namespace {

const QString Prefix = QStringLiteral("<CoexistenceValidationStep> ");

} // namespace

CoexistenceValidationStep::CoexistenceValidationStep(DataManager* data, const QString& name)
    : BaseSequenceStep(data, name)
{
}

void CoexistenceValidationStep::Execute()
{
    Core::LogInfo(Prefix + QStringLiteral("The Step %1 is started").arg(name));
    const auto manifest = data->GetUnifiedPackageManifest();
    if (manifest && !PackageManagerCommon::CoexistenceHandler::Process(manifest->GetCoexistence(),
                                                                       *data->GetGlobalVariables())) {
        const QString message =
            Prefix + QStringLiteral("The Executing step %1 is completed incorrectly").arg(name);
        if (!data->IsIgnoreErrors()) {
            throw Core::MsiCoexistenceException(message);
        }
        Core::LogError(message);
    }
    Core::LogInfo(Prefix + QStringLiteral("The Step %1 is completed").arg(name));
}

void CoexistenceValidationStep::Rollback()
{
    LogNoSpecificRollback();
}

} // namespace BramoInstaller::PackageManager::Sequence
