/*
 * Collects the Visual Studio versions an install action applies to, parsing texts and dropping
 * repeats.
 */
#include "core/packagemanager/manifest/VSActionInstall.h"

#include "core/log/Log.h"

namespace BramoInstaller::DataModel {

void VSActionInstall::PushBackVSVersion(const QString& text)
{
    PushBackVSVersionValue(Core::Version(text));
}

void VSActionInstall::PushBackVSVersionValue(const Core::Version& version)
{
    const QString text = version.ToString();
    // Compares parsed versions, not texts, so Core::Version decides what counts as a repeat.
    if (vsVersions.contains(version)) {
        Core::LogWarning(
            QStringLiteral(
                "<VSActionInstall::PushBackVSVersion>. VSActionInstall [%1] already has VSVersion [%2]")
                .arg(GetId(), text));
        return;
    }
    vsVersions.append(version);
}

} // namespace BramoInstaller::DataModel
