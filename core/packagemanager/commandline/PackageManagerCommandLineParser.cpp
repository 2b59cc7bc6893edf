#include "core/packagemanager/commandline/PackageManagerCommandLineParser.h"

#include "core/commandline/CommandLineOptionNames.h"
#include "core/log/Log.h"
#include "core/strings/UserVisibleStringsBase.h"

#include <QDir>
#include <QHash>

namespace BramoInstaller::Core::CommandLine {

namespace {

using PackageManager::RequestedAction;
using Strings = UserVisibleStringsBase;
namespace Names = OptionNames;

const QString Tag = QStringLiteral("<PackageManagerCommandLineParser> ");
const QString ProductMissingText =
    QStringLiteral("Product id or version are not specified in the command line");
const QString InstallDirRelativeText =
    QStringLiteral("The installation directory '%1' is not an absolute path");

const QList<CommandLineParameter>& OwnDefinitions()
{
    static const QList<CommandLineParameter> list = {
        {Strings::CommandLineHelpTextParamAction, true, QLatin1Char('a'), Names::Action},
        {Strings::CommandLineHelpTextParamForce, false, QLatin1Char('f'), Names::Force},
        {Strings::CommandLineHelpTextParamSession, true, QChar(), Names::Session},
        {Strings::CommandLineHelpTextParamComponentManifest, true, QChar(), Names::ComponentManifest},
        {Strings::CommandLineHelpTextParamComponentId, true, QChar(), Names::ComponentId},
        {Strings::CommandLineHelpTextParamComponentVer, true, QChar(), Names::ComponentVer},
        {Strings::CommandLineHelpTextParamComponentLang, true, QChar(), Names::ComponentLang},
        {Strings::CommandLineHelpTextParamProductId, true, QChar(), Names::ProductId},
        {Strings::CommandLineHelpTextParamProductVer, true, QChar(), Names::ProductVer},
        {Strings::CommandLineHelpTextParamProductLang, true, QChar(), Names::ProductLang},
        {Strings::CommandLineHelpTextParamPackageId, true, QChar(), Names::PackageId},
        {Strings::CommandLineHelpTextParamPackageVer, true, QChar(), Names::PackageVer},
        {Strings::CommandLineHelpTextParamPackageCache, true, QChar(), Names::DownloadCache},
        {Strings::CommandLineHelpTextParamInstallDir, true, QChar(), Names::InstallDir},
        {Strings::CommandLineHelpTextParamInstallDirId, true, QChar(), Names::InstallDirId},
        {Strings::CommandLineHelpTextParamInstallerId, true, QChar(), Names::InstallerId},
        {Strings::CommandLineHelpTextParamInstallerCache, true, QChar(), Names::InstallerCache},
        {Strings::CommandLineHelpTextParamInstance, true, QChar(), Names::Instance},
    };
    return list;
}

} // namespace

PackageManagerCommandLineParser::PackageManagerCommandLineParser()
{
    AddDefinitions(OwnDefinitions());
    AddPropertyDefinition();

    CommandLineParameterValidator action(Names::Action);
    action.SetValidationCallback([this](QString value, QString& error) {
        if (ToRequestedAction(value) == RequestedAction::None) {
            LogError(Tag + QStringLiteral("No action provided"));
            return false;
        }
        if (GetAction() != RequestedAction::CompleteSession &&
            (!IsSet(Names::ProductId) || !IsSet(Names::ProductVer))) {
            LogError(Tag + ProductMissingText);
            error = ProductMissingText;
            return false;
        }
        LogInfo(QStringLiteral("<CommandLineParser> Validation is not implemented currently"));
        return true;
    });
    // The instance names a folder below the cache roots, so it must not be able to leave them.
    CommandLineParameterValidator instance(Names::Instance, {}, {}, [](QString value, QString&) {
        if (IsValidInstanceId(value)) {
            return true;
        }
        LogError(Tag + QStringLiteral("Invalid instance id provided"));
        return false;
    });
    instance.SetOptional(true);
    // The folder is recorded in the cache database and used by every later run, whatever its working
    // directory: a relative one would name another folder each time.
    CommandLineParameterValidator installDir(Names::InstallDir, {}, {}, [](QString value, QString& error) {
        if (value.isEmpty() || QDir::isAbsolutePath(value)) {
            return true;
        }
        error = InstallDirRelativeText.arg(value);
        LogError(Tag + error);
        return false;
    });
    installDir.SetOptional(true);
    AddValidators({action, instance, installDir});
}

PackageManager::RequestedAction PackageManagerCommandLineParser::GetAction() const
{
    return ToRequestedAction(GetValue(Names::Action));
}

PackageManager::RequestedAction PackageManagerCommandLineParser::ToRequestedAction(const QString& word)
{
    static const QHash<QString, RequestedAction> verbs = {
        {actionInstall, RequestedAction::Install},
        {actionRepair, RequestedAction::Repair},
        {actionRemove, RequestedAction::Remove},
        {actionUnregister, RequestedAction::Unregister},
        {actionCompleteSession, RequestedAction::CompleteSession},
    };
    return verbs.value(word, RequestedAction::None);
}

} // namespace BramoInstaller::Core::CommandLine
