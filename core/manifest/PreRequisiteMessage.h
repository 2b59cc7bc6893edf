#pragma once

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class PreRequisiteMessage;
PreRequisiteMessage DeserializePreRequisiteMessage(const Core::Json::JsonObject& object);

/// The texts shown for one prerequisite id. Filled by the manifest readers.
class PreRequisiteMessage
{
public:
    PreRequisiteMessage() = default;

    QString GetId() const { return id; }

protected:
    void SetId(const QString& newId) { id = newId; }

private:
    friend PreRequisiteMessage DeserializePreRequisiteMessage(const Core::Json::JsonObject& object);

    QString id;
};

} // namespace BramoInstaller::DataModel
