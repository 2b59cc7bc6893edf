#include "installer/packages/IDEDetection.h"

#include "core/exception/CoreException.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/FileQueries.h"
#include "core/utils/ShellUtils.h"

#include <QDir>
#include <QFileInfo>

namespace BramoInstaller::InstallClient {

namespace {

using Strings = Core::UserVisibleStringsBase;

QString Text(const char* key, const QString& value)
{
    return Strings::Translate(key).arg(value);
}

bool IsExecutableFile(const QFileInfo& info)
{
    return info.isFile() && info.isExecutable();
}

// A folder counts as an Eclipse installation when it holds the launcher and the configuration the
// launcher starts from.
bool IsEclipseFolder(const QString& path)
{
    const QDir folder(path);
    return IsExecutableFile(QFileInfo(folder.filePath(QStringLiteral("eclipse")))) &&
           QFileInfo(folder.filePath(QStringLiteral("configuration"))).isDir();
}

// The access check of one bundle part: false with the text for a missing or unreadable path.
bool CheckBundlePart(const QString& path, const char* missing, const char* unreadable,
                     const QString& application, QString& error)
{
    const quint8 access = Core::Utils::CheckPathAccess(path);
    if (access & Core::Utils::PathAccessMissing) {
        error = Text(missing, application);
        return false;
    }
    if (access & Core::Utils::PathAccessNotReadable) {
        error = Text(unreadable, application);
        return false;
    }
    return true;
}

} // namespace

bool ValidateEclipsePath(const QString& path, QString& error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        error = Text(Strings::EclipseErrorPathNotFound, path);
        return false;
    }
    if (info.isDir()) {
        if (!IsEclipseFolder(path)) {
            error = Text(Strings::EclipseErrorPathNotEclipseFile, path);
            return false;
        }
        error.clear();
        return true;
    }
    if (!info.isFile() || !info.fileName().contains(QStringLiteral("eclipse"), Qt::CaseInsensitive)) {
        error = Text(Strings::EclipseErrorPathNotEclipseFile, path);
        return false;
    }
    if (!info.isExecutable()) {
        error = Text(Strings::EclipseErrorPathNotExecutable, path);
        return false;
    }
    error.clear();
    return true;
}

QString EclipseLauncherPath(const QString& path)
{
    if (QFileInfo(path).isDir() && IsEclipseFolder(path)) {
        return QDir(path).filePath(QStringLiteral("eclipse"));
    }
    return path;
}

bool ValidateXcodeApplication(const QString& application, QString& error)
{
    const QString contents = application + QStringLiteral("/Contents");
    if (!CheckBundlePart(contents, Strings::XcodeErrorNoApplicationContents,
                         Strings::XcodeErrorNotReadApplicationContents, application, error) ||
        !CheckBundlePart(contents + QStringLiteral("/version.plist"), Strings::XcodeErrorNoApplicationPlist,
                         Strings::XcodeErrorNotReadApplicationPlist, application, error)) {
        return false;
    }
    error.clear();
    return true;
}

QString GetXcodeShortVersion(const QString& plist, Core::Utils::IShellUtils* shell)
{
    Core::Utils::ShellUtils defaultShell;
    Core::Utils::IShellUtils& service = shell != nullptr ? *shell : defaultShell;
    std::string output;
    const std::string command =
        (QStringLiteral("defaults read ") + plist + QStringLiteral(" CFBundleShortVersionString"))
            .toStdString();
    if (service.ShellCommandStatusOutput(command, output) != 0) {
        return QString();
    }
    return QString::fromUtf8(output.data(), static_cast<qsizetype>(output.size()));
}

QString GetSupportedXcodeVersion(const QString& application, const QList<Core::VersionRange>& ranges,
                                 QString& error, Core::Utils::IShellUtils* shell)
{
    if (!ValidateXcodeApplication(application, error)) {
        return QString();
    }
    const QString plist = application + QStringLiteral("/Contents/version.plist");
    const QString text = GetXcodeShortVersion(plist, shell).trimmed();
    if (text.isEmpty()) {
        error = Text(Strings::XcodeErrorNotReadVersion, plist);
        return QString();
    }
    Core::Version version;
    try {
        version = Core::Version(text);
    } catch (const Core::CoreException&) {
        error = Text(Strings::XcodeErrorNotReadVersion, plist);
        return QString();
    }
    if (!Core::VersionRange::MatchVersionRange(version, ranges)) {
        error = Text(Strings::XcodeErrorNotSupportedVersion, text);
        return QString();
    }
    error.clear();
    return text;
}

} // namespace BramoInstaller::InstallClient
