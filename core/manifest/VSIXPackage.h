#pragma once

#include "core/manifest/Certificate.h"
#include "core/manifest/IDEPlugin.h"

#include <QList>

namespace BramoInstaller::DataModel {

/// A Visual Studio extension, its certificate files and the Visual Studio versions it is for.
class VSIXPackage : public IDEPlugin, public Certificate
{
public:
    VSIXPackage() = default;
    ~VSIXPackage() override;

    QList<Core::Version> GetVSVersions() const { return vsVersions; }

protected:
    using Certificate::PushBackCertificateFileName;
    /// A version listed already is dropped with a warning naming the text.
    void PushBackVSVersion(const QString& text);

private:
    friend VSIXPackage DeserializeVSIXPackage(const Core::Json::JsonObject& object);

    QList<Core::Version> vsVersions;
};

} // namespace BramoInstaller::DataModel
