#pragma once

#include "core/manifest/PluginDependency.h"
#include "core/version/Version.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

/// An IDE plug-in to install at the end of the installer session: its id, file and version, and the
/// plug-ins it needs.
class ActionInstall
{
public:
    ActionInstall() = default;
    ActionInstall(const ActionInstall&) = default;
    ActionInstall& operator=(const ActionInstall&) = default;
    virtual ~ActionInstall() = default;

    QString GetId() const { return id; }
    QString GetFileName() const { return fileName; }
    Core::Version GetVersion() const { return version; }
    QList<PluginDependency> GetDependencies() const { return dependencies; }

    void SetId(const QString& newId) { id = newId; }
    void SetFileName(const QString& name) { fileName = name; }
    /// Parsed as a version; a rejected text throws and keeps the stored version.
    void SetVersion(const QString& text) { version = Core::Version(text); }
    void SetVersionValue(const Core::Version& value) { version = value; }
    /// A dependency of the same id and version range is kept once, with a warning.
    void PushBackPluginDependency(const PluginDependency& dependency);

private:
    QString id;
    QString fileName;
    Core::Version version;
    QList<PluginDependency> dependencies;
};

} // namespace BramoInstaller::DataModel
