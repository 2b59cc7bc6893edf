#pragma once

#include "core/manifest/IDEClient.h"
#include "core/manifest/VSIXPackage.h"

namespace BramoInstaller::DataModel {

/// The Visual Studio block: supported Visual Studio and Build Tools versions and the extensions.
class VisualStudio : public IDEClient<Core::Version, VSIXPackage>
{
public:
    VisualStudio() = default;

    QList<Core::Version> GetSupportedBuildToolsVersions() const { return supportedBuildToolsVersions; }

protected:
    void PushBackSupportedBuildToolsVersion(const QString& text)
    {
        supportedBuildToolsVersions.append(Core::Version(text));
    }

private:
    friend VisualStudio DeserializeVisualStudio(const Core::Json::JsonObject& object);

    QList<Core::Version> supportedBuildToolsVersions;
};

} // namespace BramoInstaller::DataModel
