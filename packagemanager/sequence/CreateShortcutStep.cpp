#include "packagemanager/sequence/CreateShortcutStep.h"

#include "core/log/Log.h"
#include "core/manifest/SharedManifest.h"
#include "core/manifest/Shortcut.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/packagemanager/condition/ExecuteConditionHandler.h"
#include "core/utils/ShellLink.h"
#include "packagemanager/DataManager.h"

#include <QFileInfo>

#include <algorithm>

namespace BramoInstaller::PackageManager::Sequence {

namespace {

const QString Tag = QStringLiteral("<Shortcut> ");

bool ConditionHolds(const DataModel::Shortcut& shortcut, MetaVariables::MetaVariablesManager& variables)
{
    const DataModel::Condition condition = shortcut.GetInstallCondition();
    if (condition.GetExpression().isEmpty()) {
        return true;
    }
    // A condition that cannot be evaluated skips the shortcut like a false one.
    PackageManagerCommon::ExecuteConditionHandler handler(variables, condition);
    if (handler.Evaluate() == PackageManagerCommon::ConditionResult::True) {
        return true;
    }
    Core::LogInfo(Tag + QStringLiteral("Skip shortcut '%1' because condition '%2' is not true")
                            .arg(shortcut.GetId(), condition.GetExpression()));
    return false;
}

bool LinkExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

CreateShortcutStep::CreateShortcutStep(DataManager* data, const QString& name) : ShortcutStep(data, name) {}

void CreateShortcutStep::Execute()
{
    const auto variables = data->GetPackageVariables();
    for (const DataModel::Shortcut& shortcut : data->GetUnifiedPackageManifest()->GetShortcuts()) {
        if (!ConditionHolds(shortcut, *variables)) {
            continue;
        }
        Link link;
        if (!Resolve(shortcut, link)) {
            return;
        }
        Place(link);
    }
}

bool CreateShortcutStep::Resolve(const DataModel::Shortcut& shortcut, Link& link)
{
    const auto variables = data->GetPackageVariables();
    bool resolved = false;
    link.target = variables->ResolveAllNames(shortcut.GetFileName(), resolved);
    if (!resolved) {
        Fail(QStringLiteral("Failed to resolve target file name."));
        return false;
    }
    if (!QFile::exists(link.target)) {
        Fail(QStringLiteral("Target file doesn't exists."));
        return false;
    }
    for (const QString& parameter : shortcut.GetParameters()) {
        link.arguments.append(variables->ResolveAllNames(parameter, resolved));
        if (!resolved) {
            Fail(QStringLiteral("Failed to resolve parameter '%1'.").arg(parameter));
            return false;
        }
    }
    link.workingDirectory = variables->ResolveAllNames(shortcut.GetWorkingDirectory(), resolved);
    if (!resolved) {
        Fail(QStringLiteral("Failed to resolve shortcut working directory."));
        return false;
    }
    link.key = GetKey(shortcut);
    if (!GetLinkPath(shortcut, link.path)) {
        Fail(QStringLiteral("Failed to resolve path to directory where shortcut shall be created."));
        return false;
    }
    const QString cached = CacheShortcutIcon(shortcut.GetIcon().GetFileName(), link.key);
    link.icon = cached.isEmpty() ? QString() : QFileInfo(cached).absoluteFilePath();
    Core::LogInfo(QStringLiteral("<ICON> cachedIconPath is '%1'").arg(cached));
    Core::LogInfo(QStringLiteral("<ICON> absolute path is '%1'").arg(link.icon));
    link.description = shortcut.GetCurrentLocalizedConfig().GetDescription();
    return true;
}

bool CreateShortcutStep::Write(const Link& link) const
{
    return Core::Utils::CreateShellLink(link.target, link.arguments, link.description, link.icon,
                                        link.workingDirectory, link.path);
}

void CreateShortcutStep::Place(const Link& link)
{
    const DataModel::Manifest package = GetPackageReference();
    const QString version = package.GetVersion().ToString();
    QList<DataModel::ShortcutReference>& references = References();
    const auto found = std::find_if(references.begin(), references.end(), [&link](const auto& reference) {
        return reference.GetId() == link.key && reference.GetPath() == link.path;
    });
    if (found == references.end()) {
        Core::LogInfo(
            Tag + QStringLiteral("Creating shortcut '%1' for targert file '%2'").arg(link.path, link.target));
        if (!Write(link)) {
            // A reference is kept only while its file exists.
            Core::LogWarning(Tag + QStringLiteral("Cannot create shortcut '%1'").arg(link.key));
            return;
        }
        DataModel::ShortcutReference reference;
        reference.SetId(link.key);
        reference.SetPath(link.path);
        reference.PushBackPackage(package);
        references.append(reference);
        return;
    }
    const QList<DataModel::Manifest> holders = found->GetPackages();
    const bool listed = std::any_of(holders.cbegin(), holders.cend(), [&](const DataModel::Manifest& holder) {
        return holder.GetId() == package.GetId() && holder.GetVersion().ToString() == version;
    });
    if (listed && LinkExists(link.path)) {
        Core::LogWarning(Tag +
                         QStringLiteral("Shortcut '%1' already contains information about package (id: '%2', "
                                        "version: '%3'). Skip creation.")
                             .arg(found->GetId(), package.GetId(), version));
        return;
    }
    if (!listed) {
        found->PushBackPackage(package);
    }
    if (LinkExists(link.path)) {
        Core::LogInfo(Tag + QStringLiteral("Updating shortcut '%1'").arg(link.path));
        if (!Core::Utils::RemoveShellLink(link.path)) {
            Core::LogWarning(Tag + QStringLiteral("Cannot remove shortcut '%1'").arg(link.key));
            return;
        }
        Core::LogInfo(Tag + QStringLiteral("Removed shortcut '%1'").arg(link.key));
    } else {
        Core::LogWarning(Tag +
                         QStringLiteral("Shortcut '%1' doesn't exists. Create shortcut.").arg(link.path));
    }
    if (!Write(link)) {
        Core::LogWarning(Tag + QStringLiteral("Cannot update shortcut '%1'").arg(link.key));
        DropReference(link.key, link.path);
    }
}

void CreateShortcutStep::Rollback()
{
    Core::LogInfo(QStringLiteral("Rollback for creating shortcuts"));
    RemoveShortcuts();
}

RemoveShortcutStep::RemoveShortcutStep(DataManager* data, const QString& name) : ShortcutStep(data, name) {}

void RemoveShortcutStep::Execute()
{
    Core::LogInfo(QStringLiteral("Remove shortcuts"));
    RemoveShortcuts();
}

void RemoveShortcutStep::Rollback()
{
    Core::LogInfo(QStringLiteral("Rollback for RemoveShortcut. Nothing to do."));
}

} // namespace BramoInstaller::PackageManager::Sequence
