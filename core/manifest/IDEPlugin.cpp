#include "core/manifest/IDEPlugin.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

namespace {

bool Contains(const QList<PluginDependency>& list, const PluginDependency& entry)
{
    for (const PluginDependency& known : list) {
        if (known.GetId() == entry.GetId() && known.GetVersion() == entry.GetVersion()) {
            return true;
        }
    }
    return false;
}

} // namespace

IDEPlugin::~IDEPlugin() = default;

QString IDEPlugin::GetId() const
{
    return id;
}

Core::Version IDEPlugin::GetVersion() const
{
    return version;
}

QString IDEPlugin::GetFileName() const
{
    return fileName;
}

QString IDEPlugin::GetDisplayName() const
{
    return displayName;
}

QList<PluginDependency> IDEPlugin::GetDependencies() const
{
    return dependencies;
}

Condition IDEPlugin::GetInstallCondition() const
{
    return installCondition;
}

Condition IDEPlugin::GetRemoveCondition() const
{
    return removeCondition;
}

QList<PluginDependency> IDEPlugin::GetDeprecatedPackages() const
{
    return deprecatedPackages;
}

void IDEPlugin::SetId(const QString& newId)
{
    ValidatePluginId(newId);
    id = newId;
}

void IDEPlugin::SetVersion(const QString& text)
{
    version = Core::Version(text);
}

void IDEPlugin::SetFileName(const QString& name)
{
    fileName = name;
}

void IDEPlugin::SetDisplayName(const QString& name)
{
    displayName = name;
}

void IDEPlugin::PushBackDependency(const PluginDependency& dependency)
{
    if (Contains(dependencies, dependency)) {
        Core::LogWarning(
            QStringLiteral("<IDEPlugin::PushBackDependency> IDEPlugin [%1] already has dependency [%2]")
                .arg(GetId(), dependency.GetId()));
        return;
    }
    dependencies.append(dependency);
}

void IDEPlugin::SetInstallCondition(const Condition& condition)
{
    installCondition = condition;
}

void IDEPlugin::SetRemoveCondition(const Condition& condition)
{
    removeCondition = condition;
}

void IDEPlugin::PushBackDeprecatedPackage(const PluginDependency& package)
{
    if (Contains(deprecatedPackages, package)) {
        Core::LogWarning(QStringLiteral("<IDEPlugin::PushBackDeprecatedPackage> IDEPlugin [%1] already has "
                                        "deprecatedPackage [%2] with version [%3]")
                             .arg(GetId(), package.GetId(), package.GetVersion().ToString()));
        return;
    }
    deprecatedPackages.append(package);
}

} // namespace BramoInstaller::DataModel
