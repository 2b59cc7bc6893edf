#include "installer/packages/ManifestFileFields.h"

#include "core/json/JsonValueBase.h"
#include "core/manifest/Manifest.h"
#include "core/version/Version.h"

namespace BramoInstaller::InstallClient {

void InsertFileHeader(Core::Json::JsonValueBase& object, const DataModel::Manifest& packageManifest,
                      const QString& type)
{
    object.InsertMember(QStringLiteral("id"), packageManifest.GetId());
    object.InsertMember(QStringLiteral("version"), packageManifest.GetVersion().ToString());
    object.InsertMember(QStringLiteral("type"), type);
    object.InsertMember(QStringLiteral("manifestVersion"),
                        Core::Version(1, 0, 0, 0, QString(), QString()).ToString());
}

void InsertInt64(Core::Json::JsonValueBase& object, const QString& name, qint64 value)
{
    object.InsertMember(name, QString());
    object.At(name).SetInt64(value);
}

} // namespace BramoInstaller::InstallClient
