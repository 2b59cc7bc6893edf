#include "bootstrapper/ui/GuiMode.h"

#include "bootstrapper/BootstrapperStrings.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/ArgumentException.h"
#include "core/log/Log.h"

#include <QApplication>

namespace BramoInstaller::Bootstrapper {

int RunGuiMode(QCoreApplication* application, Bootstrapper&)
{
    if (application == nullptr) {
        throw Core::ArgumentException(QStringLiteral("RunGuiMode: Null QCoreApplication provided"));
    }
    if (qobject_cast<QApplication*>(application) == nullptr) {
        throw Core::ArgumentException(QStringLiteral("RunGuiMode: QApplication was not created"));
    }
    // The wizard's pages are not part of this build yet: the window run ends here, clearly, and the
    // console run (--silent or --cli) does the whole work.
    Core::LogError(QStringLiteral("Can not run in GUI mode: the setup window is not available. Exit."));
    Core::Utils::PrintTranslatedToConsole(BootstrapperStrings::GuiMessageWindowUnavailable, true);
    return 1;
}

} // namespace BramoInstaller::Bootstrapper
