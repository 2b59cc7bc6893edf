/*
 * Builds a two-line text: the first line names the path, the second gives the first check that
 * fails.
 */
#include "installer/frontend/PackageLoadMessage.h"

#include "core/constants/NameConstants.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/FileSignature.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::InstallClient {

using Core::UserVisibleStringsBase;

namespace {

// The loader's own checks, asked again once it has failed: its exception keeps only a log text.
QString Reason(const QString& path)
{
    // The order matters: a missing folder also has no manifest, and a missing manifest cannot pass
    // the signature check, so a later test run first would blame the wrong thing.
    if (!QFileInfo(path).isDir()) {
        return UserVisibleStringsBase::Translate("[SilentMessageFailLoadPackageNoDirectory|Path[%1]]")
            .arg(path);
    }
    const QString manifest = Core::Utils::CombinePaths(path, Core::Constants::PackageManifestName);
    if (!QFileInfo(manifest).isFile()) {
        return UserVisibleStringsBase::Translate("[SilentMessageFailLoadPackageNoManifest|Path[%1]]")
            .arg(path);
    }
    if (!Core::Utils::VerifyFileSignature(manifest)) {
        // This reason shows the manifest's own path with native separators, not the folder.
        return UserVisibleStringsBase::Translate("[SilentMessageFailLoadPackageSignature|Path[%1]]")
            .arg(QDir::toNativeSeparators(manifest));
    }
    return UserVisibleStringsBase::Translate(UserVisibleStringsBase::ApplicationErrorPackageConsistency);
}

} // namespace

QString PackageLoadMessage(const QString& path)
{
    return UserVisibleStringsBase::Translate("[SilentMessageFailLoadPackage|Path[%1]]").arg(path) +
           QLatin1Char('\n') + Reason(path);
}

} // namespace BramoInstaller::InstallClient
