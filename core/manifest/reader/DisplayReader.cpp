#include "core/manifest/reader/DisplayReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/LocalizedResourceReader.h"
#include "core/manifest/reader/MediaResourceReader.h"

namespace BramoInstaller::DataModel {

Display DeserializeDisplay(const Core::Json::JsonObject& object)
{
    enum Key
    {
        Icon,
        Icons,
        Localized
    };
    static const Core::Json::JsonKeys keys{"icon", "icons", "localized"};
    const Core::Json::JsonMembers members(object, keys);
    Display display;
    // "icon" goes first, so it is the one GetIcon answers.
    ReadJsonField(members, Icon, &display, &Display::PushBackIcon, &DeserializeMediaResource);
    ReadJsonArrayField(members, Icons, &display, &Display::PushBackIcon, &DeserializeMediaResource);
    ReadJsonArrayField(members, Localized, &display, &Display::PushBackLocalizedResource,
                       &DeserializeLocalizedResource);
    return display;
}

} // namespace BramoInstaller::DataModel
