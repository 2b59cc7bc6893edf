#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/types/CoreEnums.h"
#include "core/version/Version.h"

#include <QMap>
#include <QObject>

namespace BramoInstaller::InstallClient {

/// Blocks the components that would replace a newer version installed in the folder they are going to,
/// by the downgrade rules the coexistence filter stored on the nodes: such a component is deselected and
/// disabled, and the parents' dependencies that the installed version satisfies are switched off. A
/// component blocked earlier that no rule covers any more (its folder changed) is enabled again with its
/// dependencies restored. The engine runs it on its worker thread after each change of folder or
/// selection, and also calls it directly with silent set.
class PreventDowngradeSetter : public QObject
{
    Q_OBJECT

public:
    explicit PreventDowngradeSetter(QObject* parent = nullptr);

Q_SIGNALS:
    void UpdatePreventDowngradeStatesFinished();

public Q_SLOTS:
    /// Not silent (the queued request): a failure is logged and the finished signal follows every request.
    /// Silent (the engine's direct call): no signal, and a failure reaches the caller.
    void UpdatePreventDowngradeStates(ComponentGraph* graph, Core::InstallMode installMode, bool silent);

private:
    void Update(ComponentGraph* graph, Core::InstallMode installMode);
    void Step(ComponentGraph* graph, ComponentNode* node, bool existing,
              QMap<ComponentNode*, Core::Version>& maximalInstalledVersions);
};

} // namespace BramoInstaller::InstallClient
