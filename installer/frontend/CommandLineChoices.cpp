#include "installer/frontend/CommandLineChoices.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/console/ConsoleWriter.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/SystemRoots.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/PathValidation.h"
#include "installer/engine/IInstaller.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ProductUIModel.h"

#include <QMap>

#include <memory>

namespace BramoInstaller::InstallClient {

namespace Names = Core::CommandLine::OptionNames;
using Core::UserVisibleStringsBase;
using Core::CommandLine::CommandLineComponentsKind;
using Parser = Core::CommandLine::BootstrapperInstallerCommandLineParser;

namespace {

void Print(const QString& text)
{
    Core::Utils::PrintToConsole(text, true);
}

void PrintNotSelected(const QStringList& ids)
{
    Print(UserVisibleStringsBase::Translate("[SilentMessageFailSelectComponentsList|Reason[%1]]")
              .arg(ids.join(QLatin1Char(' '))));
}

} // namespace

CommandLineChoices::CommandLineChoices(const Parser& parser, IInstaller& installer)
    : parser(parser), installer(installer)
{
}

bool CommandLineChoices::SelectComponents() const
{
    if (!parser.IsSet(Names::Components)) {
        Core::LogInfo(QStringLiteral("<Installer> No components set, select default components"));
        return true;
    }
    const Core::CommandLine::CommandLineComponents selection =
        Parser::ParseComponents(parser.GetValue(Names::Components));
    bool selectList = false;
    switch (selection.kind) {
    case CommandLineComponentsKind::Default:
    case CommandLineComponentsKind::DefaultModified:
        Core::LogInfo(QStringLiteral("<Installer> Select default components"));
        selectList = selection.kind == CommandLineComponentsKind::DefaultModified;
        break;
    case CommandLineComponentsKind::All:
    case CommandLineComponentsKind::AllModified:
        Core::LogInfo(QStringLiteral("<Installer> Select all components"));
        installer.SelectAllComponents(true);
        selectList = selection.kind == CommandLineComponentsKind::AllModified;
        break;
    case CommandLineComponentsKind::List:
        Core::LogInfo(QStringLiteral("<Installer> Select components list"));
        selectList = true;
        break;
    default:
        Core::LogError(QStringLiteral("<Installer> Selection components value is incorrect"));
        return false;
    }
    if (selectList) {
        QStringList notSelected;
        const bool selected = installer.SelectComponents(selection.components, notSelected);
        if (!selected && !notSelected.isEmpty()) {
            PrintNotSelected(notSelected);
        }
        if (!selected) {
            return false;
        }
    }
    return DeselectExcludedComponents(selection.excluded);
}

bool CommandLineChoices::DeselectExcludedComponents(const QStringList& ids) const
{
    if (ids.isEmpty()) {
        return true;
    }
    Core::LogInfo(QStringLiteral("<Installer> Deselect components '%1'").arg(ids.join(QLatin1Char(' '))));
    // The engine deselects by key; the active product's components give the key of each id, the newest
    // version when the product holds several.
    const std::unique_ptr<ProductUIModel> product(installer.GetActiveProductUIModel());
    QMap<QString, Index> known;
    QList<std::shared_ptr<ComponentUIModel>> pending =
        product ? product->GetComponents() : QList<std::shared_ptr<ComponentUIModel>>();
    while (!pending.isEmpty()) {
        const std::shared_ptr<ComponentUIModel> component = pending.takeLast();
        if (!component) {
            continue;
        }
        const Index index = component->GetIndex();
        if (!known.contains(index.id) || known.value(index.id).version < index.version) {
            known.insert(index.id, index);
        }
        for (int type = 0; type < 3; ++type) {
            pending.append(component->GetDependencies(type));
        }
    }
    QStringList unknown;
    for (const QString& id : ids) {
        if (!known.contains(id)) {
            Core::LogError(QStringLiteral("<Installer> Component to deselect '%1' is not found").arg(id));
            unknown.append(id);
        }
    }
    if (!unknown.isEmpty()) {
        PrintNotSelected(unknown);
        return false;
    }
    for (const QString& id : ids) {
        installer.DeselectComponent(known.value(id));
    }
    return true;
}

void CommandLineChoices::PrintLocationRefusal(SetLocationStatus status, const QString& previousValue,
                                              const QString& requestedValue,
                                              const QString& restrictedSymbolsMessage,
                                              MetaVariables::MetaVariablesManager* metaVariables)
{
    switch (status) {
    case SetLocationStatus::Changed:
        break;
    case SetLocationStatus::Skipped:
    case SetLocationStatus::FailedInternalError:
        Print(UserVisibleStringsBase::Translate(
                  "[SilentMessageFailSetInstallationDirectoryInternalError|Path[%1]]")
                  .arg(requestedValue));
        break;
    case SetLocationStatus::FailedDirectoryLocked: {
        const QString product =
            metaVariables == nullptr
                ? QString()
                : metaVariables->GetValue(QStringLiteral("ProductLockDirectory"), false).toString();
        if (product.isEmpty()) {
            Print(UserVisibleStringsBase::Translate(
                      "[SilentMessageFailSetInstallationDirectoryLockedGeneral|Path[%1]|LockedPath[%2]]")
                      .arg(requestedValue, previousValue));
        } else {
            Print(
                UserVisibleStringsBase::Translate("[SilentMessageFailSetInstallationDirectoryLockedByProduct|"
                                                  "Path[%1]|LockedPath[%2]|Product[%3]]")
                    .arg(requestedValue, previousValue, product));
        }
        break;
    }
    case SetLocationStatus::FailedInsufficientPermissions:
        // The engine refuses a folder outside the system root as one it may not write to; the console
        // names that reason, as the log does.
        if (Core::Utils::LiesOutsideSystemRoot(requestedValue)) {
            Print(UserVisibleStringsBase::Translate(
                      "[SilentMessageFailSetInstallationDirectoryOutsideSystemRoot|Path[%1]|SystemRoot[%2]]")
                      .arg(requestedValue, Platform::SystemRoots::Root()));
            break;
        }
        Print(UserVisibleStringsBase::Translate(
                  "[SilentMessageFailSetInstallationDirectoryInsufficientPermissions|Path[%1]]")
                  .arg(requestedValue));
        break;
    case SetLocationStatus::FailedNoDirectory:
        Print(UserVisibleStringsBase::Translate(
                  "[SilentMessageFailSetInstallationDirectoryNoDirectory|Path[%1]]")
                  .arg(requestedValue));
        break;
    case SetLocationStatus::NotAllowedSymbolsInPath:
        Print(UserVisibleStringsBase::Translate(
                  "[SilentMessageFailSetInstallationDirectoryNotAllowedSymbolsInPath|"
                  "Path[%1]|RestrictedSymbolsMessage[%2]]")
                  .arg(requestedValue, restrictedSymbolsMessage));
        break;
    case SetLocationStatus::FailedDirectoryOccupied:
        Print(UserVisibleStringsBase::Translate(
                  "[SilentMessageFailSetInstallationDirectoryOccupiedByInstance|Path[%1]]")
                  .arg(requestedValue));
        break;
    }
}

} // namespace BramoInstaller::InstallClient
