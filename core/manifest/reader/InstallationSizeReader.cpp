#include "core/manifest/reader/InstallationSizeReader.h"

#include "core/json/JsonMemberWrapper.h"

namespace BramoInstaller::DataModel {

QList<InstallationSize> DeserializeAdditionalDirectorySizes(const Core::Json::JsonObject& installSize)
{
    QList<InstallationSize> sizes;
    const QString key = QStringLiteral("additionalDirs");
    if (!installSize.HasMember(key)) {
        return sizes;
    }
    const Core::Json::JsonObject directories = installSize.At(key).GetJsonObject();
    for (const Core::Json::JsonMemberWrapper& member : directories) {
        sizes.append(InstallationSize(member.GetName().GetString(), member.GetValue().GetInt64()));
    }
    return sizes;
}

} // namespace BramoInstaller::DataModel
