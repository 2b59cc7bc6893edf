#include "installer/operations/UpdatePackageStateOperation.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "installer/operations/InstallProgressBase.h"
#include "installer/packages/Package.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>

namespace BramoInstaller::InstallClient::Operations {

UpdatePackageStateOperation::UpdatePackageStateOperation(const QString& id, const QString& name,
                                                         ComponentNode* rootNode, Package* package,
                                                         bool onExecution)
    : IOperation(id), name(name), rootNode(rootNode), package(package), onExecution(onExecution)
{
}

UpdatePackageStateOperation::~UpdatePackageStateOperation()
{
    write.waitForFinished();
}

std::unique_ptr<IInstallProgressInfo> UpdatePackageStateOperation::GetProgressInfo() const
{
    return std::make_unique<InstallProgressBase>(name);
}

void UpdatePackageStateOperation::DoExecute()
{
    if (onExecution) {
        ExecuteOperation(false);
    } else {
        Q_EMIT Finished(OperationCompletionStatus::Success);
    }
}

void UpdatePackageStateOperation::DoRollback()
{
    if (!onExecution) {
        ExecuteOperation(true);
    } else {
        Q_EMIT Finished(OperationCompletionStatus::Success);
    }
}

void UpdatePackageStateOperation::ExecuteOperation(bool rollingBack)
{
    DataModel::PackageManifest* manifest = nullptr;
    try {
        manifest = package != nullptr ? package->GetPackageManifest() : nullptr;
    } catch (const Core::CoreException& exception) {
        Core::LogError(exception.GetMessage());
    }
    if (manifest == nullptr) {
        // Reported as the step's end, never thrown: a rollback goes on with the steps before this one.
        Core::LogError(QStringLiteral("<UpdatePackageStateOperation>: Cannot load package manifest."));
        failureReason = QStringLiteral("PackageManifestUnavailable");
        Q_EMIT Finished(rollingBack ? OperationCompletionStatus::SuccessWithFail
                                    : OperationCompletionStatus::Fail);
        return;
    }
    Core::LogInfo(QStringLiteral("Updating components states of '%1'.").arg(manifest->GetObjectId()));
    auto* watcher = new QFutureWatcher<Core::ReturnCode>(this);
    connect(watcher, &QFutureWatcher<Core::ReturnCode>::finished, this, [this, watcher] {
        const Core::ReturnCode result = watcher->result();
        watcher->deleteLater();
        Q_EMIT Finished(result != Core::ReturnCode::Success ? OperationCompletionStatus::SuccessWithFail
                                                            : OperationCompletionStatus::Success);
    });
    auto promise = std::make_shared<QPromise<Core::ReturnCode>>();
    write = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start(
        [promise, root = rootNode, target = package, path = stateManifestPath] {
            promise->addResult(Write(root, target, path));
            promise->finish();
        });
    watcher->setFuture(write);
}

Core::ReturnCode UpdatePackageStateOperation::Write(ComponentNode* rootNode, Package* package,
                                                    const QString& path)
{
    if (rootNode == nullptr || rootNode->installState != ComponentData::Installed) {
        return Core::ReturnCode::Success;
    }
    try {
        return package->WriteStateManifest(path);
    } catch (const Core::CoreException& exception) {
        Core::LogError(QStringLiteral("Exception occured during writing of state manifest: '%1'")
                           .arg(exception.GetMessage()));
    } catch (const std::exception& exception) {
        Core::LogError(QStringLiteral("Exception occured during writing of state manifest: '%1'")
                           .arg(QString::fromLocal8Bit(exception.what())));
    }
    return Core::ReturnCode::Error;
}

} // namespace BramoInstaller::InstallClient::Operations
