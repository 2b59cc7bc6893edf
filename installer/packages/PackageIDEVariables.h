#pragma once

#include "core/manifest/IDEIntegration.h"
#include "core/version/Version.h"

#include <QList>
#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::InstallClient {

class IDEIntegrationData;

/// The IDE integration choices of a package as variables of its environment, where manifests name them
/// and the state file keeps them: the Eclipse and Xcode locations and sources and, per Visual Studio
/// version (and its Build Tools), "1" or "0" for whether to integrate. Everything but the Eclipse UI path
/// is persistent.
class PackageIDEVariables
{
public:
    /// Not owned; must outlive the object.
    explicit PackageIDEVariables(MetaVariables::MetaVariablesManager& environment);

    /// "NEED_VS<version>_INTEGRATION", or with "_BuildTools" before "_INTEGRATION".
    static QString VisualStudioVariable(const QString& entry, bool buildTools);

    /// Replaces every choice by the data's.
    void Apply(const IDEIntegrationData& data);

    /// The versions of the fixed Visual Studio list whose variable is set, whatever its value.
    QList<Core::Version> GetVisualStudioVersions(bool buildTools) const;
    bool IsVisualStudioVersionSelected(const Core::Version& version, bool buildTools) const;
    void SetVisualStudioVersionSelected(const Core::Version& version, bool buildTools, bool selected);

    /// Empty for an unset variable.
    QString GetText(const QString& name) const;
    void SetPersistent(const QString& name, const QString& value);
    void SetTransient(const QString& name, const QString& value);
    DataModel::EclipseSource GetEclipseSource() const;
    DataModel::XCodeSource GetXcodeSource() const;

private:
    MetaVariables::MetaVariablesManager& environment;
};

} // namespace BramoInstaller::InstallClient
