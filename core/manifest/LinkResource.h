#pragma once

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class LinkResource;
LinkResource DeserializeLinkResource(const Core::Json::JsonObject& object);

/// One link shown with a product. The id is free text.
class LinkResource
{
public:
    LinkResource() = default;

    QString GetId() const { return id; }
    QString GetTitle() const { return title; }
    QString GetUrl() const { return url; }
    QString GetFileName() const { return fileName; }

    bool operator==(const LinkResource& other) const
    {
        return id == other.id && title == other.title && url == other.url && fileName == other.fileName;
    }
    bool operator!=(const LinkResource& other) const { return !(*this == other); }

protected:
    void SetId(const QString& newId) { id = newId; }
    void SetTitle(const QString& newTitle) { title = newTitle; }
    void SetUrl(const QString& newUrl) { url = newUrl; }
    void SetFileName(const QString& newFileName) { fileName = newFileName; }

private:
    friend LinkResource DeserializeLinkResource(const Core::Json::JsonObject& object);

    QString id;
    QString title;
    QString url;
    QString fileName;
};

} // namespace BramoInstaller::DataModel
