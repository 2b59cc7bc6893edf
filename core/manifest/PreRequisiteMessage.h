#pragma once

#include "core/manifest/LocalizedResource.h"

#include <QMap>
#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class PreRequisiteMessage;
PreRequisiteMessage DeserializePreRequisiteMessage(const Core::Json::JsonObject& object);

/// The texts shown for one prerequisite id, one resource per language. Filled by the manifest readers.
class PreRequisiteMessage
{
public:
    PreRequisiteMessage() = default;

    QString GetId() const { return id; }
    /// The resource of exactly that language, else an empty resource.
    LocalizedResource GetLocalizedResource(const QString& language) const;
    /// The resource of the user-interface language, else the one of "en-us", else an empty resource.
    LocalizedResource GetCurrentLocalizedResource() const;

protected:
    void SetId(const QString& newId) { id = newId; }
    /// The first resource of a language stays; a later one of the same language is dropped silently.
    void PushBackLocalizedResource(const LocalizedResource& resource);

private:
    friend PreRequisiteMessage DeserializePreRequisiteMessage(const Core::Json::JsonObject& object);

    QString id;
    QMap<QString, LocalizedResource> localizedResources;
};

} // namespace BramoInstaller::DataModel
