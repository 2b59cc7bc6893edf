/*
 * Stores a yes or no answer about usage data in a small per-user file and words the notice that
 * tells the user how to revoke it. PathTemplate gives the location with its variable unresolved,
 * and ResolvePath turns it into a real path for Read and Write. NoticePath falls back to the
 * template, so the notice can be shown even when resolution fails. The class keeps no state;
 * callers pass the path from one step to the next.
 */
#include "installer/engine/UlvenorConsentFile.h"

#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/AtomicFile.h"
#include "core/utils/PathUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::InstallClient {

QString UlvenorConsentFile::PathTemplate()
{
    using namespace Core::Constants;
    return Core::Utils::CombinePaths(Detail::Reference(LocalApplicationData), MakerFolderNameLower,
                                     UsageDataFolderName);
}

QString UlvenorConsentFile::ResolvePath(MetaVariables::MetaVariablesManager* variables)
{
    return QDir::toNativeSeparators(MetaVariables::ResolveTemplate(PathTemplate(), variables));
}

UlvenorConsentFile::ReadResult UlvenorConsentFile::Read(const QString& path, UlvenorConsentStatus& status)
{
    // Tested apart from opening, so a caller can tell a question never answered from a file that
    // exists but cannot be opened.
    if (!QFileInfo::exists(path)) {
        return ReadResult::Missing;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return ReadResult::Unreadable;
    }
    // Only the first line counts; a line end written by hand is no reason to forget the answer.
    const QByteArray line = file.readLine(64).trimmed();
    // The text has to match exactly after trimming: " 1 " counts as yes, while "10", "yes" or an
    // empty file ends as Unrecognised with status untouched.
    if (line == "1") {
        status = UlvenorConsentStatus::Yes;
        return ReadResult::Read;
    }
    if (line == "0") {
        status = UlvenorConsentStatus::No;
        return ReadResult::Read;
    }
    return ReadResult::Unrecognised;
}

bool UlvenorConsentFile::Write(const QString& path, UlvenorConsentStatus status)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        Core::LogError(QStringLiteral("Cannot create folder '%1' for file '%2'").arg(folder, path));
        return false;
    }
    Platform::AtomicFile file(path);
    // Any status other than Yes is stored as "0", so a later Read reports it as No.
    const char* content = status == UlvenorConsentStatus::Yes ? "1" : "0";
    // Commit runs only after Open and Write have succeeded; a failure before it leaves the earlier
    // answer in place.
    if (!file.Open() || !file.Write(content, 1) || !file.Commit()) {
        Core::LogError(QStringLiteral("Cannot write file '%1': %2").arg(path, file.GetErrorString()));
        return false;
    }
    return true;
}

} // namespace BramoInstaller::InstallClient

namespace BramoInstaller::InstallClient {

namespace {

// The HTML and the plain text are both made from this list, so their wording cannot drift apart.
// Only the last paragraph names the path.
QStringList NoticeParagraphs(const QString& path)
{
    return {
        QStringLiteral(
            "Bramo may collect technical information about the installation and runtime status of the "
            "software (such as installation metrics, license and support types, software SKU or serial "
            "number, counters, flags and timestamps) and about your development environment (such as the "
            "operating system, the CPU architecture, the last 4 digits of the MAC address, the usage of "
            "other vendors' APIs and other Bramo products installed) (\"Information\")."),
        QStringLiteral("Information that cannot be linked to an identifiable person may be retained for as "
                       "long as it is needed to support the software."),
        QStringLiteral("You can revoke your consent at any time by removing the file \"%1\": open a terminal "
                       "and run rm \"${XDG_DATA_HOME:-$HOME/.local/share}/bramo/ulvenor\". You can also "
                       "revoke it in the settings of the Bramo software manager when it is installed.")
            .arg(path),
    };
}

} // namespace

QString UlvenorConsentFile::NoticePath(MetaVariables::MetaVariablesManager* variables)
{
    // Only a CoreException leads to the template; any other exception type reaches the caller.
    try {
        return ResolvePath(variables);
    } catch (const Core::CoreException& error) {
        // The notice is still shown; it then names the file as the variables spell it.
        Core::LogWarning(QStringLiteral("Cannot resolve the consent file path '%1' for the notice: %2")
                             .arg(PathTemplate(), error.GetMessage()));
        return PathTemplate();
    }
}

QString UlvenorConsentFile::NoticeHtml(const QString& path)
{
    QString html;
    for (const QString& paragraph : NoticeParagraphs(path)) {
        // Each paragraph is escaped before the tags are added, because the path may hold
        // characters such as '&' or '<' that HTML would interpret. Escaping afterwards would turn
        // the tags themselves into visible text.
        html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    }
    return html;
}

QString UlvenorConsentFile::NoticeText(const QString& path)
{
    // Nothing is escaped here, so plain text shows the path as it is, with a blank line between
    // paragraphs.
    return NoticeParagraphs(path).join(QStringLiteral("\n\n"));
}

} // namespace BramoInstaller::InstallClient
