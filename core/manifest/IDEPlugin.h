#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Condition.h"
#include "core/manifest/PluginDependency.h"
#include "core/version/Version.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

class EclipsePackage;
class IDEPlugin;
class VSIXPackage;
EclipsePackage DeserializeEclipsePackage(const Core::Json::JsonObject& object);
VSIXPackage DeserializeVSIXPackage(const Core::Json::JsonObject& object);
void ReadIDEPluginTail(IDEPlugin& package, const Core::Json::JsonObject& object);

/// One plug-in for a development environment: id, version, file, display name, the plug-ins it needs and
/// supersedes, and the conditions of its integration and removal.
class IDEPlugin
{
public:
    IDEPlugin() = default;
    IDEPlugin(const IDEPlugin&) = default;
    IDEPlugin(IDEPlugin&&) = default;
    IDEPlugin& operator=(const IDEPlugin&) = default;
    IDEPlugin& operator=(IDEPlugin&&) = default;
    virtual ~IDEPlugin();

    virtual QString GetId() const;
    virtual Core::Version GetVersion() const;
    virtual QString GetFileName() const;
    virtual QString GetDisplayName() const;
    virtual QList<PluginDependency> GetDependencies() const;
    virtual Condition GetInstallCondition() const;
    virtual Condition GetRemoveCondition() const;
    virtual QList<PluginDependency> GetDeprecatedPackages() const;

protected:
    virtual void SetId(const QString& newId);
    virtual void SetVersion(const QString& text);
    virtual void SetFileName(const QString& name);
    virtual void SetDisplayName(const QString& name);
    /// An entry of equal id and equal range is dropped with a warning.
    virtual void PushBackDependency(const PluginDependency& dependency);
    virtual void SetInstallCondition(const Condition& condition);
    virtual void SetRemoveCondition(const Condition& condition);
    /// An entry of equal id and equal range is dropped with a warning.
    virtual void PushBackDeprecatedPackage(const PluginDependency& package);

    void StoreVersion(const Core::Version& parsed) { version = parsed; }

private:
    friend EclipsePackage DeserializeEclipsePackage(const Core::Json::JsonObject& object);
    friend VSIXPackage DeserializeVSIXPackage(const Core::Json::JsonObject& object);
    friend void ReadIDEPluginTail(IDEPlugin& package, const Core::Json::JsonObject& object);

    QString id;
    Core::Version version;
    QString fileName;
    QString displayName;
    QList<PluginDependency> dependencies;
    Condition installCondition;
    Condition removeCondition;
    QList<PluginDependency> deprecatedPackages;
};

} // namespace BramoInstaller::DataModel
