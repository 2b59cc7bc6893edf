#pragma once

#include "core/manifest/LocalizedResource.h"
#include "core/manifest/MediaResource.h"

#include <QList>
#include <QMap>
#include <QString>

namespace BramoInstaller::DataModel {

class Display;
Display DeserializeDisplay(const Core::Json::JsonObject& object);

/// How a product presents itself: its texts by language (normalised language names as keys) and its
/// icons in manifest order.
class Display
{
public:
    Display() = default;

    const QMap<QString, LocalizedResource>& GetAllLocalizedResources() const { return localizedResources; }
    /// Exact lookup of the language as given; a default resource (language "en-us", no texts) when absent.
    LocalizedResource GetLocalizedResource(const QString& language) const;
    /// The resource of the user interface language fixed at start-up, else the one of "en-us", else a
    /// default resource. A language with a territory does not fall back to the bare language.
    LocalizedResource GetCurrentLocalizedResource() const;
    QList<MediaResource> GetIcons() const { return icons; }
    /// The first icon, or a default media record when there is none.
    MediaResource GetIcon() const;

protected:
    /// The first resource of a language wins; later ones are dropped without a message.
    void PushBackLocalizedResource(const LocalizedResource& resource);
    void PushBackIcon(const MediaResource& icon) { icons.append(icon); }

private:
    friend Display DeserializeDisplay(const Core::Json::JsonObject& object);

    QMap<QString, LocalizedResource> localizedResources;
    QList<MediaResource> icons;
};

} // namespace BramoInstaller::DataModel
