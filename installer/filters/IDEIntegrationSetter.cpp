/*
 * Runs IDEIntegrationDataFilter once for a changed selection and announces the end by signal. The
 * three-argument slot forwards to the four-argument overload with syncMode off, so requests made
 * through it are answered. The filter is a temporary: its found kinds are dropped with it, and the
 * result stays in the package.
 */
#include "installer/filters/IDEIntegrationSetter.h"

#include "core/log/Log.h"
#include "installer/filters/ContainExceptions.h"
#include "installer/filters/IDEIntegrationDataFilter.h"

namespace BramoInstaller::InstallClient {

IDEIntegrationSetter::IDEIntegrationSetter(QObject* parent) : QObject(parent) {}

void IDEIntegrationSetter::SetIDEIntegrationAfterComponentSelection(ComponentGraph* graph,
                                                                    Core::InstallMode installMode,
                                                                    Package* package)
{
    SetIDEIntegrationAfterComponentSelection(graph, installMode, package, false);
}

void IDEIntegrationSetter::SetIDEIntegrationAfterComponentSelection(ComponentGraph* graph,
                                                                    Core::InstallMode installMode,
                                                                    Package* package, bool syncMode)
{
    Core::LogInfo(QStringLiteral("SetIDEIntegrationAfterComponentSelection"));
    // As Xcode is not in this list, the filter skips its Xcode defaults and stored Xcode choices.
    const QList<DataModel::IDEType> kinds{DataModel::IDEType::Eclipse, DataModel::IDEType::VisualStudio,
                                          DataModel::IDEType::VisualStudioBuildTools};
    // The filter handles its own failures; anything else must not leave the worker thread's event loop.
    ContainExceptions(
        [&] { IDEIntegrationDataFilter(graph, installMode, package, kinds).Execute(); },
        [](const QString& message) {
            Core::LogError(
                QStringLiteral("Exception occured during update of IDE integration: '%1'").arg(message));
        });
    // The signal carries no status, so a listener cannot tell from it whether the run failed.
    if (!syncMode) {
        Q_EMIT SetIDEIntegrationFinished();
    }
}

} // namespace BramoInstaller::InstallClient
