#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/types/CoreEnums.h"
#include "installer/packages/Package.h"

#include <QObject>

namespace BramoInstaller::InstallClient {

/// Recomputes which IDEs the package integrates with once the selection has changed: the IDE integration
/// data filter runs over the graph for Eclipse, Visual Studio and its Build Tools (Xcode is never asked
/// for). The engine runs it on its worker thread and, after applying a download configuration, calls it
/// directly in sync mode.
class IDEIntegrationSetter : public QObject
{
    Q_OBJECT

public:
    explicit IDEIntegrationSetter(QObject* parent = nullptr);

    /// syncMode: no signal. Otherwise SetIDEIntegrationFinished follows every run, also a failed one.
    void SetIDEIntegrationAfterComponentSelection(ComponentGraph* graph, Core::InstallMode installMode,
                                                  Package* package, bool syncMode);

Q_SIGNALS:
    void SetIDEIntegrationFinished();

public Q_SLOTS:
    void SetIDEIntegrationAfterComponentSelection(ComponentGraph* graph, Core::InstallMode installMode,
                                                  Package* package);
};

} // namespace BramoInstaller::InstallClient
