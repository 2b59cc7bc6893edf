#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/types/CoreEnums.h"
#include "installer/operations/IOperation.h"

#include <QFuture>

namespace BramoInstaller::InstallClient {
class Package;
} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::InstallClient::Operations {

/// Rewrites a product's state manifest from its component graph, when the sequence runs or when it is
/// rolled back, so the file matches the machine either way. The write runs on the global thread pool; the
/// step reports once it is done. A write that fails only downgrades the run (SuccessWithFail); a package
/// whose manifest is unavailable fails the step on execution and downgrades it on rollback. The step
/// always reports, and never throws. A step that wrote on execution puts the file back as it found it when
/// the run is rolled back, so a run that ends rolled back leaves no state of its own behind; the step that
/// writes on rollback does the same when the rollback has given every component back its state.
class UpdatePackageStateOperation : public IOperation
{
    Q_OBJECT

public:
    /// The root node and the package are not owned and must outlive the step.
    UpdatePackageStateOperation(const QString& id, const QString& name, ComponentNode* rootNode,
                                Package* package, bool onExecution);
    /// Waits for a write still running, which reads the package and the graph.
    ~UpdatePackageStateOperation() override;

    void SetStateManifestPath(const QString& path) { stateManifestPath = path; }
    QString GetName() const override { return name; }
    bool RunsOnlyOnRollback() const override { return !onExecution; }
    std::unique_ptr<IInstallProgressInfo> GetProgressInfo() const override;

protected:
    void DoExecute() override;
    void DoRollback() override;

private:
    void ExecuteOperation(bool rollingBack);
    /// The state manifest as the write on execution found it: its bytes, or none.
    void RememberPreviousState();
    bool RestorePreviousState();
    /// Every component of the package is installed or not as the remembered file records it.
    bool MatchesPreviousState() const;
    /// On a pool thread.
    static Core::ReturnCode Write(ComponentNode* rootNode, Package* package, const QString& path);

    QString name;
    ComponentNode* rootNode;
    Package* package;
    bool onExecution;
    QString stateManifestPath;
    QFuture<Core::ReturnCode> write;
    bool previousRemembered = false;
    bool previousExisted = false;
    QByteArray previousContent;
};

} // namespace BramoInstaller::InstallClient::Operations
