#pragma once

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class MediaResource;
MediaResource DeserializeMediaResource(const Core::Json::JsonObject& object);

/// One picture or document shown with a product (icon, splash screen, licence text), given by file name,
/// address or inline Base64 content.
class MediaResource
{
public:
    MediaResource() = default;

    QString GetFileName() const { return fileName; }
    QString GetUrl() const { return url; }
    /// Always lower case.
    QString GetMimeType() const { return mimeType; }
    /// Never 0 or negative.
    int GetScaleFactor() const { return scaleFactor; }
    QString GetBase64() const { return base64; }

    bool operator==(const MediaResource& other) const;
    bool operator!=(const MediaResource& other) const { return !(*this == other); }

protected:
    void SetFileName(const QString& newFileName) { fileName = newFileName; }
    void SetUrl(const QString& newUrl) { url = newUrl; }
    /// Accepts, in any letter case, the names and aliases that the system's MIME database knows, and
    /// stores them lower-cased; anything else throws LogicErrorException "Incorrect MIME type: <text>".
    void SetMimeType(const QString& text);
    /// 0 and negative values become 100.
    void SetScaleFactor(const int& value);
    void SetBase64(const QString& newBase64) { base64 = newBase64; }

private:
    friend MediaResource DeserializeMediaResource(const Core::Json::JsonObject& object);

    QString fileName;
    QString url;
    QString mimeType;
    int scaleFactor = 100;
    QString base64;
};

} // namespace BramoInstaller::DataModel
