#include "core/manifest/reader/DisplayReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/LocalizedResourceReader.h"
#include "core/manifest/reader/MediaResourceReader.h"

namespace BramoInstaller::DataModel {

Display DeserializeDisplay(const Core::Json::JsonObject& object)
{
    const QStringList required;
    Display display;
    // "icon" goes first, so it is the one GetIcon answers.
    ReadJsonField(QStringLiteral("icon"), &display, object, &Display::PushBackIcon, &DeserializeMediaResource,
                  required);
    ReadJsonArrayField(QStringLiteral("icons"), object, &display, &Display::PushBackIcon,
                       &DeserializeMediaResource, required);
    ReadJsonArrayField(QStringLiteral("localized"), object, &display, &Display::PushBackLocalizedResource,
                       &DeserializeLocalizedResource, required);
    return display;
}

} // namespace BramoInstaller::DataModel
