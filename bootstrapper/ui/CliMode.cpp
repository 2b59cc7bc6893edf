/*
 * Carries out a console run: it checks its preconditions, lets a CommandLineController drive the
 * flow until its event loop ends, and reduces the outcome to one return code.
 */
#include "bootstrapper/ui/CliMode.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperStrings.h"
#include "bootstrapper/ui/CommandLineController.h"
#include "core/console/ConsoleWriter.h"
#include "core/constants/NameConstants.h"
#include "core/exception/ArgumentException.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"

#include <QCoreApplication>

#include <memory>

namespace BramoInstaller::Bootstrapper {

int RunCliMode(QCoreApplication* application, Bootstrapper& bootstrapper)
{
    if (application == nullptr) {
        throw Core::ArgumentException(QStringLiteral("RunCliMode: Null QCoreApplication provided"));
    }
    if (!bootstrapper.IsManifestLoaded()) {
        Core::LogError(
            QStringLiteral("The bootstrapper manifest has not been loaded, cannot start command line flow"));
        Core::Utils::PrintTranslatedToConsole(BootstrapperStrings::CliMessageManifestError, true);
        return 1;
    }
    auto controller = std::make_unique<UI::CommandLineController>(bootstrapper, application);
    // Set before Run, so that the variable is in place when the requirements check and the steps
    // begin.
    bootstrapper.GetMetaVariables().SetValue(Core::Constants::ConsoleMode, 1);
    int result = controller->Run();
    // A zero from Run says no more than that the loop ended normally. After a failed step Run
    // gives 0 and GetExitCode gives 1, so 1 is returned.
    if (result == 0) {
        result = controller->GetExitCode();
    }
    return result;
}

} // namespace BramoInstaller::Bootstrapper
