#include "core/packagemanager/manifest/ActionInstall.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

void ActionInstall::PushBackPluginDependency(const PluginDependency& dependency)
{
    for (const PluginDependency& present : dependencies) {
        if (present.GetId() == dependency.GetId() && present.GetVersion() == dependency.GetVersion()) {
            Core::LogWarning(
                QStringLiteral("<ActionInstall::PushBackPluginDependency>. ActionInstall [%1] already has "
                               "PluginDependency [%2]")
                    .arg(id, dependency.GetId()));
            return;
        }
    }
    dependencies.append(dependency);
}

} // namespace BramoInstaller::DataModel
