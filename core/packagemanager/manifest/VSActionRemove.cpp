#include "core/packagemanager/manifest/VSActionRemove.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

void VSActionRemove::PushBackVSVersion(const QString& text)
{
    const Core::Version version(text);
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
