/*
 * Runs the installer's jobs that need no wizard: printing the help, removing installed paths, and
 * probing for a display or for hardware OpenGL. The constructor makes a QCoreApplication, which
 * needs no display; the two probes swap it for a QApplication once a display seems reachable.
 * Execute picks one job, whose result becomes the exit code: 0 for done or yes, 1 for a failure or
 * no, while a missing display is reported by an exception. Removal takes each given path through
 * the target checks, an optional signed file list and retries for blocked files, then clears the
 * folders left empty.
 */
#include "installer/frontend/InstallExecutorNoInstallerMode.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/CoreException.h"
#include "core/exception/SignatureException.h"
#include "core/log/Log.h"
#include "core/manifest/FileListManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/StandardLocationSearcher.h"
#include "core/platform/Elevation.h"
#include "core/platform/Registry.h"
#include "core/utils/FileRemoval.h"
#include "core/utils/FileRemover.h"
#include "core/utils/FileSignature.h"
#include "core/utils/MessageHandlers.h"
#include "core/utils/PathUtils.h"
#include "installer/frontend/OpenGLRenderer.h"
#include "installer/frontend/SelfRemovalTarget.h"
#include "installer/operations/UserTechnicalDirectories.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQmlApplicationEngine>
#include <QThread>

namespace BramoInstaller::InstallClient {

namespace Names = Core::CommandLine::OptionNames;

namespace {

// Qt ends the process when a window application cannot reach a display, before any screen could be asked
// for; without a display variable or a chosen platform plug-in there is none to reach.
bool DisplayReachable()
{
    return Platform::Elevation::HasDisplay() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

const QString FileListName = QStringLiteral("filelist.json");
// With the wait below, one path can hold the run up for 10 x 5 = 50 seconds, besides the time the
// removals take.
constexpr int BlockedRetries = 10;
constexpr int BlockedRetryWaitSeconds = 5;

// An entry of a file list that leaves its folder ("../x", an absolute path elsewhere) is never removed.
bool StaysInside(const QString& folder, const QString& entry)
{
    // Both sides are cleaned before they are compared, so ".." is worked out first: in "/opt/app"
    // the entry "../x" becomes "/opt/x" and fails, while "lib/../x" becomes "/opt/app/x" and
    // passes. The slash after the base keeps "/opt/app2/x" from matching, and makes the folder
    // itself, as ".", fail too.
    const QString base = QDir::cleanPath(folder);
    const QString target =
        QDir::cleanPath(QDir::isRelativePath(entry) ? base + QLatin1Char('/') + entry : entry);
    return target.startsWith(base + QLatin1Char('/'));
}

} // namespace

InstallExecutorNoInstallerMode::InstallExecutorNoInstallerMode(std::unique_ptr<Parser> parser)
    : InstallExecutor(std::move(parser), 0, nullptr),
      metaVariables(std::make_shared<MetaVariables::MetaVariablesManager>())
{
    skipElevation = true;
    // The searcher gets a plain pointer and so no share in the manager's ownership; the manager
    // has to outlive its use.
    metaVariables->AddSearcher(
        std::make_shared<MetaVariables::StandardLocationSearcher>(metaVariables.get()));
    application = std::make_unique<QCoreApplication>(argumentCount, argumentVector);
}

InstallExecutorNoInstallerMode::~InstallExecutorNoInstallerMode()
{
    // Drops this object's share of the manager before the members and the base class are
    // destroyed.
    metaVariables.reset();
}

void InstallExecutorNoInstallerMode::Initialize()
{
    if (application == nullptr) {
        return;
    }
    LoadTranslation();
    MoveLogFiles();
}

void InstallExecutorNoInstallerMode::Finalize() {}

// The order of the tests is the precedence: with several mode options set, the first one tested
// here wins, so help beats a removal. Exceptions from the chosen mode pass through to the caller.
int InstallExecutorNoInstallerMode::Execute()
{
    if (parser->IsSet(Names::Help)) {
        return RunHelp();
    }
    if (parser->IsSet(Names::SelfRemove)) {
        Core::LogInfo(QStringLiteral("Run in selfremove mode"));
        return RunSelfRemove();
    }
    if (parser->IsSet(Names::DetectDisplay)) {
        Core::LogInfo(QStringLiteral("Run in DetectDisplay mode"));
        return DetectDisplay();
    }
    if (parser->IsSet(Names::DetectOpenGL)) {
        Core::LogInfo(QStringLiteral("Run in DetectHardwareAcceleration mode"));
        return DetectHardwareAcceleration();
    }
    Core::LogError(QStringLiteral("Unknown mode for no installer mode"));
    return 1;
}

int InstallExecutorNoInstallerMode::RunHelp()
{
    Core::LogInfo(QStringLiteral("Run in help mode"));
    Core::LogInfo(QStringLiteral("<Installer> >>> Run help mode"));
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString help = parser->GetHelpText(program, true);
    Core::LogInfo(
        QStringLiteral("Application usage help requested by user. Help message provided: %1").arg(help));
    Core::Utils::PrintToConsole(help, false);
    return 0;
}

void InstallExecutorNoInstallerMode::CreateWindowApplication()
{
    // Qt allows one application object per process, so the old one must be gone before the new one
    // is built. Assigning alone would construct the QApplication while the QCoreApplication still
    // exists.
    application.reset();
    application = std::make_unique<QApplication>(argumentCount, argumentVector);
}

// Answers yes with 0 and no with an exception; it never returns 1.
int InstallExecutorNoInstallerMode::DetectDisplay()
{
    Core::LogInfo(QStringLiteral("Run display detection"));
    if (!DisplayReachable()) {
        throw Core::CoreException(QStringLiteral("No GUI available"));
    }
    CreateWindowApplication();
    // A platform plug-in can start and still report no screen, which counts as no display as well.
    if (QGuiApplication::screens().isEmpty()) {
        throw Core::CoreException(QStringLiteral("No GUI available"));
    }
    Core::LogInfo(QStringLiteral("Display detection succeed"));
    return 0;
}

// Returns 0 when OpenGL may be used and 1 when software drawing is the better choice. The checks
// run from cheap to costly, and the first no ends them: direct rendering, then a test window, then
// the renderer's name.
int InstallExecutorNoInstallerMode::DetectHardwareAcceleration()
{
    Core::LogInfo(QStringLiteral("Run hardware acceleration detection"));
    Core::Utils::SetExitOnCritical(true);
    if (!DisplayReachable()) {
        throw Core::CoreException(QStringLiteral("No GUI available"));
    }
    CreateWindowApplication();
    Core::LogDebug(QOpenGLContext::openGLModuleType() == QOpenGLContext::LibGL
                       ? QStringLiteral("LibGL is detected")
                       : QStringLiteral("LibGLSE is detected"));
    // Without direct rendering Mesa can only rasterize on the processor: the answer is no before the test
    // window or a context loads the driver for nothing.
    if (X11OffersDirectRendering() == false) {
        Core::LogInfo(QStringLiteral("The X server offers no direct rendering: OpenGL renders in software"));
        return 1;
    }
    int result = 0;
    {
        // The inner scope destroys the engine, and the test window with it, before
        // CheckOpenGLRenderer runs.
        QQmlApplicationEngine engine;
        Core::LogInfo(QStringLiteral("Loading test qml..."));
        engine.load(QUrl(QStringLiteral("qrc:/qml/TestWindow.qml")));
        // A qrc file loads synchronously, so the root objects are known here without an event
        // loop; a QML error leaves the list empty.
        const QList<QObject*> roots = engine.rootObjects();
        if (roots.isEmpty()) {
            Core::LogError(QStringLiteral("Cannot start QML engine"));
            result = 1;
        } else if (roots.first() == nullptr) {
            Core::LogError(QStringLiteral("Cannot load the GUI: qml root object is null!"));
            result = 1;
        }
    }
    return result == 0 ? CheckOpenGLRenderer() : result;
}

// Only a renderer known to be software gives 1. When no context can be made to read the name, the
// answer stays 0, because the test window has already loaded by then.
int InstallExecutorNoInstallerMode::CheckOpenGLRenderer()
{
    OpenGLRenderer found;
    if (!ReadOpenGLRenderer(found)) {
        Core::LogInfo(QStringLiteral("No OpenGL context could be made to read its renderer"));
        return 0;
    }
    // Mesa's software rasterizers pass the test window too, and drawing Qt Quick through them costs the
    // first frame far more than the software scene graph does.
    if (IsSoftwareRenderer(found.renderer)) {
        Core::LogInfo(QStringLiteral("OpenGL renderer '%1' renders in software").arg(found.renderer));
        return 1;
    }
    Core::LogInfo(QStringLiteral("OpenGL renderer '%1' of '%2'").arg(found.renderer, found.vendor));
    return 0;
}

// Each additional parameter is an item name with the path to remove. A refused or failed item
// makes the exit code 1 but does not stop the items after it.
int InstallExecutorNoInstallerMode::RunSelfRemove()
{
    const QString ownFolder = Core::Utils::GetApplicationDirPath();
    const QMultiMap<QString, QString> owned = OwnedSelfRemovalLocations(ownFolder, *metaVariables);
    bool ok = true;
    const QMap<QString, QString>& items = parser->GetAdditionalParameters();
    for (auto it = items.constBegin(); it != items.constEnd(); ++it) {
        const QString refusal = RefuseSelfRemovalTarget(it.key(), it.value(), ownFolder, owned);
        if (!refusal.isEmpty()) {
            Core::LogWarning(QStringLiteral("<InstallExecutorSelfRemove> '%1': '%2' is not removed: %3.")
                                 .arg(it.key(), it.value(), refusal));
            ok = false;
            continue;
        }
        // The call stands left of && on purpose: with ok first, one earlier failure would
        // short-circuit and skip the removal of every later item.
        ok = ExecuteSelfRemove(it.value()) && ok;
        if (it.key() == QStringLiteral("packageManagerDataBaseLocation")) {
            RemoveDatabaseCompanions(it.value());
        }
    }
    RemoveEmptyLeftovers();
    // What remains of this program's own folder is left to the next reboot; this alone does not
    // change the exit code.
    if (QFileInfo::exists(ownFolder)) {
        Core::Utils::ScheduleRemoveAfterReboot(ownFolder);
    }
    return ok ? 0 : 1;
}

void InstallExecutorNoInstallerMode::RemoveEmptyLeftovers()
{
    // What the runs made for the tools beside the items, once nothing is left in it. The hives go first:
    // the user's lies in one of the technical folders.
    for (const auto hive : {Platform::RegistryHive::LocalMachine, Platform::RegistryHive::CurrentUser}) {
        if (Platform::Registry::RemoveHiveWithoutValues(hive)) {
            RemoveEmptyFoldersUp(QFileInfo(Platform::Registry::HivePath(hive)).absolutePath());
        }
    }
    UserTechnicalDirectories::RemoveEmpty();
}

void InstallExecutorNoInstallerMode::RemoveEmptyFoldersUp(const QString& folder)
{
    // The walk upwards is bounded by SelfRemovalWalkEnd, so empty parents are not removed without
    // limit.
    Core::Utils::RemoveEmptyDirectoriesUp(folder, SelfRemovalWalkEnd(folder));
}

void InstallExecutorNoInstallerMode::RemoveDatabaseCompanions(const QString& database)
{
    // SQLite keeps the write-ahead log and its index beside the database while any connection is open;
    // the installer that started this copy may still hold one, so the database's last writer did not
    // take them away. They belong to the database and go with it, with the folder they leave empty.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = database + QLatin1String(suffix);
        const QFileInfo info(companion);
        // The suffix follows the full file name, as in "data.db" and "data.db-wal". A missing
        // companion is normal and passes silently, a symbolic link is left alone, and a failed
        // removal is only logged, without touching the exit code.
        if (info.isFile() && !info.isSymLink() && !QFile::remove(companion)) {
            Core::LogWarning(
                QStringLiteral("<InstallExecutorSelfRemove> '%1' could not be removed.").arg(companion));
        }
    }
    RemoveEmptyFoldersUp(QFileInfo(database).absolutePath());
}

// Removes one path that has passed the target checks: a file or link as it is, a folder by its
// file list if it has a usable one, otherwise whole. True means that nothing was still blocked at
// the end.
bool InstallExecutorNoInstallerMode::ExecuteSelfRemove(const QString& path)
{
    const QFileInfo info(path);
    // Left empty, the list stands for the path as a whole.
    QStringList files;
    // A link to a folder is handled like a file, so no file list is looked for behind it.
    if (!info.isDir() || info.isSymLink()) {
        Core::LogInfo(QStringLiteral("<InstallExecutorSelfRemove> Path '%1' is file, there is no need to "
                                     "generate file list.")
                          .arg(path));
    } else if (QFileInfo::exists(Core::Utils::CombinePaths(path, FileListName))) {
        try {
            files = GetFileList(Core::Utils::CombinePaths(path, FileListName));
            Core::LogInfo(
                QStringLiteral("<InstallExecutorSelfRemove> The file list is generated, self-remove "
                               "will be executed on the file list."));
        } catch (const Core::CoreException& exception) {
            // A list that is not the maker's (its signature fails) says nothing about what the folder holds;
            // the folder passed the target checks, so it goes whole, as a folder without a list does.
            files.clear();
            Core::LogWarning(
                QStringLiteral("<InstallExecutorSelfRemove> The file list is not generated... The "
                               "path '%1' will be deleted. (%2)")
                    .arg(path, exception.GetMessage()));
        }
    } else {
        Core::LogWarning(
            QStringLiteral("<InstallExecutorSelfRemove> The file list is not generated... The path "
                           "'%1' will be deleted.")
                .arg(path));
    }
    // Marks the folder this program runs from. Both paths are cleaned so that a trailing slash or
    // a "." does not hide the match.
    const bool own = QDir::cleanPath(path) == QDir::cleanPath(Core::Utils::GetApplicationDirPath());

    Core::Utils::FileRemover first(path, files, 1);
    first.Remove();
    QList<QString> blocked = first.GetErrors();
    // Each round passes on only what the last one could not remove. The test for an empty list
    // also guards the meaning of the argument, since an empty list would ask for the whole path.
    // The program's own folder is not retried: waiting does not free files that this very process
    // holds.
    for (int attempt = 0; attempt < BlockedRetries && !blocked.isEmpty() && !own; ++attempt) {
        Core::LogWarning(QStringLiteral(
            "<InstallExecutorSelfRemove> Some files are blocked, waiting 5 sec and try to delete them!"));
        QThread::sleep(BlockedRetryWaitSeconds);
        Core::Utils::FileRemover retry(path, blocked, 1);
        retry.Remove();
        blocked = retry.GetErrors();
    }
    if (!blocked.isEmpty()) {
        Core::LogWarning(QStringLiteral("<InstallExecutorSelfRemove> The blocked files:"));
        for (const QString& file : blocked) {
            // Blocked files of the own folder are scheduled for the reboot, others are just named
            // in the log; either way the result is false.
            if (own) {
                Core::Utils::ScheduleRemoveAfterReboot(file);
            } else {
                Core::LogWarning(QStringLiteral("<InstallExecutorSelfRemove> '%1'").arg(file));
            }
        }
    }
    // The state is read afresh, because the QFileInfo from the start may hold cached answers from
    // before the removal.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) {
        Core::Utils::RemoveEmptyDirectoriesDown(path);
    }
    const QString parent = QFileInfo(path).absolutePath();
    // For a root folder the parent is the path itself, and there is nothing above it to tidy.
    if (!parent.isEmpty() && parent != QDir::cleanPath(path)) {
        RemoveEmptyFoldersUp(parent);
    }
    // What counts is what is left after the retries.
    return blocked.isEmpty();
}

// Gives the names to remove from a folder's signed list, and throws when the signature does not
// verify, so that no entry of such a list is used.
QStringList InstallExecutorNoInstallerMode::GetFileList(const QString& manifestPath)
{
    Core::LogInfo(QStringLiteral("Loading manifest file '%1. Checking signature.'").arg(manifestPath));
    if (!Core::Utils::VerifyFileSignature(manifestPath)) {
        throw Core::SignatureException(
            QStringLiteral(
                "Failed to load manifest file.\nCannot validate digital signature of JSON document "
                "%1, signature is incorrect or signature file is missing.")
                .arg(manifestPath));
    }
    // Checked and parsed from the same bytes.
    const std::unique_ptr<DataModel::FileListManifest> manifest =
        DataModel::LoadSignedManifest<DataModel::FileListManifest>(manifestPath);
    const QString folder = QFileInfo(manifestPath).absolutePath();
    const QMap<QString, QString> mapping = manifest->GetFolderMapping();
    QStringList files;
    for (const DataModel::File& file : manifest->GetFiles()) {
        QString name = file.GetFileName();
        // Keys are applied in sorted order and each replaces all its occurrences, so a later key
        // also acts on text an earlier one put in. With "@bin@" mapped to "bin", "@bin@/tool"
        // becomes "bin/tool".
        for (auto it = mapping.constBegin(); it != mapping.constEnd(); ++it) {
            if (name.contains(it.key())) {
                name.replace(it.key(), it.value());
            }
        }
        bool resolved = false;
        name = metaVariables->ResolveAllNames(name, resolved);
        // This check has to follow the mapping and the variables: either can turn a
        // harmless-looking relative name into an absolute path elsewhere. An entry outside is
        // skipped and the rest of the list still counts.
        if (!StaysInside(folder, name)) {
            Core::LogWarning(
                QStringLiteral("<InstallExecutorSelfRemove> '%1' of the file list lies outside '%2' "
                               "and is not removed.")
                    .arg(name, folder));
            continue;
        }
        files.append(name);
    }
    // The list and its signature file are added unless already named; if they stayed behind, the
    // folder could not become empty and be removed.
    const QString signatureName = FileListName + QStringLiteral(".sig");
    for (const QString& own : {FileListName, signatureName}) {
        if (!files.contains(own)) {
            files.append(own);
        }
    }
    return files;
}

} // namespace BramoInstaller::InstallClient
