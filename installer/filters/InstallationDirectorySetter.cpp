/*
 * Answers a request for a new installation directory by writing the path to the InstallDir
 * variable of the components concerned. SetInstallationDirectory makes the path absolute, reads
 * the root's present directory and calls Change inside ContainExceptions. Change tests the lock,
 * the forbidden characters and the occupancy in that order and alters no component until all three
 * have passed. Its status, or FailedInternalError when it gave none, goes out with the signal.
 * Initialize belongs before the first request, since the occupancy test works with the two
 * pointers it stores.
 */
#include "installer/filters/InstallationDirectorySetter.h"

#include "core/cachedb/InstanceSet.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"
#include "installer/filters/ContainExceptions.h"
#include "installer/graph/GraphWalks.h"

namespace BramoInstaller::InstallClient {

namespace {

const QString InstallDir = QStringLiteral("InstallDir");
const QString ProductLockDirectory = QStringLiteral("ProductLockDirectory");

// Names the product when ProductLockDirectory holds text and otherwise uses the shorter message.
// The values go in through a single arg call, so a percent sign followed by a digit inside one
// path is not mistaken for the next placeholder.
QString LockedMessage(ComponentNode* root, const QString& requested, const QString& previous)
{
    const QString product = root->metaVariables->GetValue(ProductLockDirectory, true).toString();
    if (product.isEmpty()) {
        return QStringLiteral("Cannot change installation directory to '%1', because it is locked to '%2'.")
            .arg(requested, previous);
    }
    return QStringLiteral("Cannot change the installation directory to '%1'. It is locked to '%2' because "
                          "there is a product '%3' installed there.")
        .arg(requested, previous, product);
}

} // namespace

InstallationDirectorySetter::InstallationDirectorySetter(QObject* parent) : QObject(parent) {}

void InstallationDirectorySetter::Initialize(Core::Utils::LocationInstances* locationInstances,
                                             Core::Utils::BaseInstance* currentInstance)
{
    this->locationInstances = locationInstances;
    this->currentInstance = currentInstance;
}

void InstallationDirectorySetter::SetInstallationDirectory(ComponentGraph* graph, QString requestedValue)
{
    // Made absolute once, up front, so that the checks, the stored variables, the log and the
    // signal all use the same form of the path.
    const QString requested = Core::Utils::GetAbsoluteNativePath(requestedValue);
    QString previous;
    QString restrictedSymbolsMessage;
    // Keeps this value when the work returns early or throws before Change has answered, which the
    // test after the call relies on.
    SetLocationStatus status = SetLocationStatus::FailedInternalError;
    const bool answered = ContainExceptions(
        [&] {
            if (graph == nullptr || graph->root == nullptr || !graph->root->metaVariables ||
                graph->root->GetManifest() == nullptr) {
                return;
            }
            bool resolved = false;
            // Has to be read before Change, which overwrites InstallDir on the root; afterwards
            // the old path could no longer be reported.
            previous = Core::Utils::GetAbsoluteNativePath(graph->root->metaVariables->ResolveAllNames(
                QStringLiteral("[%1]").arg(InstallDir), resolved));
            status = Change(graph, requested, previous, restrictedSymbolsMessage);
        },
        [&requested](const QString& message) {
            Core::LogUserError(
                QStringLiteral("Cannot change installation directory to '%1', due to internal error '%2'")
                    .arg(requested, message));
        });
    if (!answered || status == SetLocationStatus::FailedInternalError) {
        // An internal error is answered with an empty previous value, even if the old path had
        // been read before the exception.
        Q_EMIT SetInstallationDirectoryFinished(QString(), requested, QString(),
                                                SetLocationStatus::FailedInternalError);
        return;
    }
    Q_EMIT SetInstallationDirectoryFinished(previous, requested, restrictedSymbolsMessage, status);
}

SetLocationStatus InstallationDirectorySetter::Change(ComponentGraph* graph, const QString& requested,
                                                      const QString& previous,
                                                      QString& restrictedSymbolsMessage)
{
    ComponentNode* root = graph->root;
    const DataModel::InstallationDirectory directory = root->GetManifest()->GetInstallationDirectory();
    const QString restrictions = directory.GetPathRestrictions();
    // As the lock is tested first, a locked directory is reported as locked even when the
    // requested path also holds forbidden characters.
    if (root->installDirLocked) {
        Core::LogUserError(LockedMessage(root, requested, previous));
        return SetLocationStatus::FailedDirectoryLocked;
    }
    if (Core::Utils::ContainsAnyChar(requested, restrictions)) {
        // The message is filled in this case only; with the other statuses the signal carries it
        // empty.
        restrictedSymbolsMessage = Core::Utils::GetNotAllowedSymbolsMessage(restrictions);
        Core::LogUserWarning(
            QStringLiteral("Change installation directory from '%1' to '%2' unsuccessful due "
                           "to not allowed symbols in the path: '%3'.")
                .arg(previous, requested, restrictions));
        return SetLocationStatus::NotAllowedSymbolsInPath;
    }
    if (PackageManagerCommon::InstanceSet(locationInstances, currentInstance)
            .IsDirectoryOccupied(requested)) {
        Core::LogUserWarning(QStringLiteral("Change installation directory from '%1' to '%2' unsuccessful "
                                            "because the requested path is occupied by another instance.")
                                 .arg(previous, requested));
        return SetLocationStatus::FailedDirectoryOccupied;
    }
    // Sharing is decided by the directory id and not by comparing paths, so a component with
    // another id keeps its InstallDir even if both paths are equal at the moment.
    const QString rootDirectoryId = directory.GetId();
    // Components installed earlier keep their own folder, and so do those the product places elsewhere.
    VisitGraph(
        graph, root,
        [&](ComponentNode* node) {
            const DataModel::UnifiedPackageManifest* manifest = node->GetManifest();
            // The root meets these conditions itself: its manifest and variables were checked by
            // the caller, its lock above, and the id compared is its own.
            if (manifest == nullptr || node->installDirLocked || !node->metaVariables ||
                manifest->GetInstallationDirectory().GetId() != rootDirectoryId) {
                return;
            }
            node->metaVariables->SetValue(InstallDir, requested);
        },
        false);
    Core::LogUserInfo(
        QStringLiteral("Changed installation directory from '%1' to '%2'.").arg(previous, requested));
    Core::Stat::RegField({QStringLiteral("installPathChanged"), QStringLiteral("1")});
    return SetLocationStatus::Changed;
}

} // namespace BramoInstaller::InstallClient
