#pragma once

#include "core/manifest/ManifestEnums.h"

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class PreRequisiteId;
PreRequisiteId DeserializePreRequisiteId(const Core::Json::JsonObject& object);

/// The id under which a custom prerequisite reports one result, with the severity of a failure.
class PreRequisiteId
{
public:
    PreRequisiteId() = default;
    PreRequisiteId(const QString& id, PreRequisiteType type) : id(id), type(type) {}

    QString GetId() const { return id; }
    PreRequisiteType GetType() const { return type; }

    /// Equal ids (case-sensitive) make equal prerequisite ids, whatever their types.
    bool operator==(const PreRequisiteId& other) const { return id == other.id; }
    bool operator!=(const PreRequisiteId& other) const { return !(*this == other); }

protected:
    void SetId(const QString& newId) { id = newId; }
    void SetType(const PreRequisiteType& newType) { type = newType; }

private:
    friend PreRequisiteId DeserializePreRequisiteId(const Core::Json::JsonObject& object);

    QString id;
    PreRequisiteType type = PreRequisiteType::Warning;
};

} // namespace BramoInstaller::DataModel
