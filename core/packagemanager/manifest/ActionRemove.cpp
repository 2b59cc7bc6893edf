#include "core/packagemanager/manifest/ActionRemove.h"

#include "core/manifest/VersionRangeText.h"

namespace BramoInstaller::DataModel {

void ActionRemove::SetVersion(const QString& text)
{
    version = ParseVersionRangeText(text);
}

} // namespace BramoInstaller::DataModel
