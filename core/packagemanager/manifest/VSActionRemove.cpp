/*
 * Collects the Visual Studio versions a removal applies to; texts are parsed first, then handled
 * like ready versions.
 */
#include "core/packagemanager/manifest/VSActionRemove.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

void VSActionRemove::PushBackVSVersion(const QString& text)
{
    PushBackVSVersionValue(Core::Version(text));
}

void VSActionRemove::PushBackVSVersionValue(const Core::Version& version)
{
    const QString text = version.ToString();
    // A repeat is logged and skipped, so the list keeps its first entry and order.
    if (vsVersions.contains(version)) {
        Core::LogWarning(
            QStringLiteral(
                "<VSActionRemove::PushBackVSVersion>. VSActionRemove [%1] already has VSVersion [%2]")
                .arg(GetId(), text));
        return;
    }
    vsVersions.append(version);
}

} // namespace BramoInstaller::DataModel
