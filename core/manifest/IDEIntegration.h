#pragma once

#include "core/manifest/Eclipse.h"
#include "core/manifest/IDESources.h"
#include "core/manifest/VisualStudio.h"
#include "core/manifest/Xcode.h"

namespace BramoInstaller::DataModel {

class IDEIntegration;
IDEIntegration DeserializeIDEIntegration(const Core::Json::JsonObject& object);

/// The plug-ins a package brings for Eclipse, Visual Studio and Xcode.
class IDEIntegration
{
public:
    IDEIntegration() = default;

    Eclipse GetEclipse() const { return eclipse; }
    VisualStudio GetVisualStudio() const { return visualStudio; }
    Xcode GetXcode() const { return xcode; }

protected:
    void SetEclipse(const Eclipse& block) { eclipse = block; }
    void SetVisualStudio(const VisualStudio& block) { visualStudio = block; }
    void SetXcode(const Xcode& block) { xcode = block; }

private:
    friend IDEIntegration DeserializeIDEIntegration(const Core::Json::JsonObject& object);

    Eclipse eclipse;
    VisualStudio visualStudio;
    Xcode xcode;
};

QString EclipseSourceToString(EclipseSource source);
/// "custom" and "embedded" in any letter case; anything else is None.
EclipseSource StringToEclipseSource(const QString& text);
QString XCodeSourceToString(XCodeSource source);
XCodeSource StringToXCodeSource(const QString& text);

} // namespace BramoInstaller::DataModel
