/*
 * Reads a pair of texts, one for each install scope, into a RoleDependentData<QString>; when
 * neither key is present the result is simply a default-constructed pair.
 */
#include "core/manifest/reader/RoleDependentDataReader.h"

#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

RoleDependentData<QString> DeserializeRoleDependentData(const Core::Json::JsonObject& object)
{
    using Data = RoleDependentData<QString>;
    Data data;
    // Each scope is read on its own, so one may be set without the other.
    ReadJsonField(QStringLiteral("perMachine"), &data, object, &Data::SetPerMachine,
                  &Core::Json::JsonValueBase::GetString, QStringList());
    ReadJsonField(QStringLiteral("perUser"), &data, object, &Data::SetPerUser,
                  &Core::Json::JsonValueBase::GetString, QStringList());
    return data;
}

} // namespace BramoInstaller::DataModel
