#include "core/metavariables/StandardLocationSearcher.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/platform/SystemRoots.h"
#include "core/utils/PathUtils.h"

#include <QDir>

namespace BramoInstaller::MetaVariables {

namespace Names = Core::Constants;
using Platform::ShellFolder;

namespace {
QString WritableNative(QStandardPaths::StandardLocation location)
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(location));
}

// The computed folders. SystemDrive is what precedes the first separator of the system folder: on this
// system the root itself without its trailing separator ("" for "/"), so "[SystemDrive]/opt" names the
// root's opt folder as "C:\Program Files" would name a drive's.
QString ComputedValue(const QString& name)
{
    if (name == Names::TempFolder) {
        return QDir::fromNativeSeparators(Core::Utils::GetTempLocation());
    }
    if (name == Names::EffectiveUserHome) {
        return WritableNative(QStandardPaths::HomeLocation);
    }
    if (name == Names::SystemDrive) {
        return QDir::toNativeSeparators(Platform::SystemRoots::Root()) + QStringLiteral("");
    }
    return QString();
}
} // namespace

StandardLocationSearcher::StandardLocationSearcher(MetaVariablesManager* environment)
    : ISearcher(environment, QStringLiteral("StandardLocationSearcher"))
{
    standardLocations = {
        {Names::UserHome, QStandardPaths::HomeLocation},
        {Names::LocalApplicationData, QStandardPaths::GenericDataLocation},
        {Names::ApplicationCache, QStandardPaths::CacheLocation},
        {Names::Desktop, QStandardPaths::DesktopLocation},
        {Names::Documents, QStandardPaths::DocumentsLocation},
        {Names::Downloads, QStandardPaths::DownloadLocation},
    };
    knownFolders = {
        {Names::ProgramFiles32Folder, ShellFolder::ProgramFilesX86},
        {Names::CommonFiles32Folder, ShellFolder::ProgramFilesCommonX86},
        {Names::SystemFolder, ShellFolder::System},
        {Names::System32Folder, ShellFolder::SystemX86},
        {Names::CommonApplicationData, ShellFolder::ProgramData},
        {Names::CommonStartMenu, ShellFolder::CommonStartMenu},
        {Names::CommonStartMenuPrograms, ShellFolder::CommonPrograms},
        {Names::CommonStartMenuProgramsStartUp, ShellFolder::CommonStartup},
        {Names::LocalStartMenu, ShellFolder::StartMenu},
        {Names::LocalStartMenuPrograms, ShellFolder::Programs},
        {Names::LocalStartMenuProgramsStartUp, ShellFolder::Startup},
        {Names::Public, ShellFolder::Public},
        {Names::PublicDesktop, ShellFolder::PublicDesktop},
        {Names::PublicDocuments, ShellFolder::PublicDocuments},
        {Names::PublicDownloads, ShellFolder::PublicDownloads},
        {Names::UserProfiles, ShellFolder::UserProfiles},
        {Names::WindowsFolder, ShellFolder::Windows},
    };
    AddVariableIds(standardLocations.keys(), false);
    AddVariableIds({Names::TempFolder, Names::EffectiveUserHome, Names::SystemDrive}, false);
    AddVariableIds(knownFolders.keys(), false);
}

StandardLocationSearcher::~StandardLocationSearcher() = default;

QHash<QString, QVariant> StandardLocationSearcher::Execute(const QString& variableName)
{
    Core::LogInfo(QStringLiteral("<MetaVariablesManager> Searcher '%1' is called for var '%2'")
                      .arg(GetName(), variableName));
    bool found = false;
    QString value;
    if (standardLocations.contains(variableName)) {
        value = WritableNative(standardLocations.value(variableName));
        found = true;
    } else if (variableName == Names::TempFolder || variableName == Names::EffectiveUserHome ||
               variableName == Names::SystemDrive) {
        value = ComputedValue(variableName);
        found = true;
    }
    if (knownFolders.contains(variableName)) {
        value = QDir::toNativeSeparators(Platform::ShellFolderPath(knownFolders.value(variableName)));
        found = true;
    }
    if (!found) {
        return {};
    }
    return {{variableName, QVariant(value)}};
}

} // namespace BramoInstaller::MetaVariables
