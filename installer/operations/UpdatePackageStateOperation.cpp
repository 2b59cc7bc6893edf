#include "installer/operations/UpdatePackageStateOperation.h"

#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "installer/operations/InstallProgressBase.h"
#include "installer/operations/InterruptTestHook.h"
#include "installer/packages/Package.h"

#include <QFile>
#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPromise>
#include <QSaveFile>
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
        // Placed before the run's changes: what it finds is the state before the run.
        RememberPreviousState();
        Q_EMIT Finished(OperationCompletionStatus::Success);
    }
}

void UpdatePackageStateOperation::DoRollback()
{
    if (!onExecution) {
        // A rollback that gave every component back its state before the run leaves the file as it was: the
        // graph holds this run's sizes, not the recorded ones.
        if (previousExisted && MatchesPreviousState()) {
            Q_EMIT Finished(RestorePreviousState() ? OperationCompletionStatus::Success
                                                   : OperationCompletionStatus::SuccessWithFail);
            return;
        }
        ExecuteOperation(true);
        return;
    }
    Q_EMIT Finished(RestorePreviousState() ? OperationCompletionStatus::Success
                                           : OperationCompletionStatus::SuccessWithFail);
}

void UpdatePackageStateOperation::RememberPreviousState()
{
    QFile file(stateManifestPath);
    previousExisted = file.exists();
    previousContent.clear();
    if (previousExisted && file.open(QIODevice::ReadOnly)) {
        previousContent = file.readAll();
    }
    previousRemembered = true;
}

bool UpdatePackageStateOperation::MatchesPreviousState() const
{
    if (package == nullptr) {
        return false;
    }
    // Each recorded component as installed or not, by id, language and version.
    QList<QPair<Index, bool>> recorded;
    const QJsonArray packages =
        QJsonDocument::fromJson(previousContent).object().value(QStringLiteral("packages")).toArray();
    for (const QJsonValue& value : packages) {
        const QJsonObject entry = value.toObject();
        recorded.append(
            {Index{entry.value(QStringLiteral("id")).toString(),
                   Core::Version(entry.value(QStringLiteral("version")).toString()),
                   entry.value(QStringLiteral("language")).toString()},
             entry.value(QStringLiteral("installState")).toString() == QStringLiteral("Installed")});
    }
    bool matches = true;
    package->GetNodes().ForEachIndexed([&](const Index& index, ComponentNode* node) {
        bool wasInstalled = false;
        for (const auto& [recordedIndex, installed] : recorded) {
            if (recordedIndex == index) {
                wasInstalled = installed;
            }
        }
        if (wasInstalled != (node->installState == ComponentData::Installed)) {
            matches = false;
        }
    });
    return matches;
}

bool UpdatePackageStateOperation::RestorePreviousState()
{
    write.waitForFinished();
    if (!previousRemembered) {
        return true;
    }
    if (!previousExisted) {
        if (!QFile::exists(stateManifestPath) || QFile::remove(stateManifestPath)) {
            Core::LogInfo(QStringLiteral("Removed the state manifest '%1' of the rolled back run.")
                              .arg(stateManifestPath));
            return true;
        }
    } else {
        QSaveFile file(stateManifestPath);
        if (file.open(QIODevice::WriteOnly) && file.write(previousContent) == previousContent.size() &&
            file.commit()) {
            Core::LogInfo(QStringLiteral("Restored the state manifest '%1' as the run found it.")
                              .arg(stateManifestPath));
            return true;
        }
    }
    Core::LogError(QStringLiteral("Cannot restore the state manifest '%1'.").arg(stateManifestPath));
    return false;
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
    if (!rollingBack) {
        RememberPreviousState();
    }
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
            const Core::ReturnCode written = Write(root, target, path);
            InterruptTestHook::Reach(QStringLiteral("during:updatePackageState"));
            promise->addResult(written);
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
