#pragma once

#include "core/manifest/EclipsePackage.h"
#include "core/manifest/IDEClient.h"

namespace BramoInstaller::DataModel {

/// The Eclipse block: supported Eclipse version ranges, plug-in packages and the embedded Eclipse's path.
class Eclipse : public IDEClient<Core::VersionRange, EclipsePackage>
{
public:
    Eclipse() = default;

    QString GetEmbeddedEclipsePath() const { return embeddedEclipsePath; }

protected:
    void SetEmbeddedEclipsePath(const QString& path) { embeddedEclipsePath = path; }

private:
    friend Eclipse DeserializeEclipse(const Core::Json::JsonObject& object);

    QString embeddedEclipsePath;
};

} // namespace BramoInstaller::DataModel
