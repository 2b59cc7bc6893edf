#pragma once

#include "core/version/VersionRange.h"

#include <QList>
#include <QString>

namespace BramoInstaller::Core::Utils {
class IShellUtils;
} // namespace BramoInstaller::Core::Utils

namespace BramoInstaller::InstallClient {

// Whether a location can serve for IDE integration. Each check answers its verdict and, on a refusal, a
// user-visible text (translated, the path or version put in).

/// An Eclipse installation: its executable launcher (a file whose name holds "eclipse" in any letter case),
/// or the installation folder holding the "eclipse" launcher and its "configuration" folder.
bool ValidateEclipsePath(const QString& path, QString& error);
/// The launcher of an Eclipse installation folder that ValidateEclipsePath accepts; any other path as it is.
/// What runs the integration needs the program, not its folder.
QString EclipseLauncherPath(const QString& path);
/// An Xcode application bundle with a readable Contents folder and Contents/version.plist.
bool ValidateXcodeApplication(const QString& application, QString& error);
/// The bundle's short version read through the shell service; empty when it cannot be read. The default
/// service runs nothing here, so no Xcode version is ever found.
QString GetXcodeShortVersion(const QString& plist, Core::Utils::IShellUtils* shell = nullptr);
/// The bundle's version when one of the ranges holds it, else empty.
QString GetSupportedXcodeVersion(const QString& application, const QList<Core::VersionRange>& ranges,
                                 QString& error, Core::Utils::IShellUtils* shell = nullptr);

} // namespace BramoInstaller::InstallClient
