/*
 * Builds shortcut files, writes them and tells the desktop about them. A command line passes
 * through two layers: ExecArgument quotes each argument, then EscapeValue escapes the joined text
 * like any other value. ShortcutRootOf finds the menu folder a path belongs to, and
 * NotifyShortcutsChanged refreshes the cache of such a folder. The notification looks at the
 * entries on disk, so it has to follow the writing or removal it reports.
 */
#include "core/platform/DesktopEntry.h"

#include "core/log/Log.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/ShellFolders.h"
#include "core/utils/Process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace BramoInstaller::Platform {

namespace {

// The escapes of every string value.
QString EscapeValue(const QString& text)
{
    // One pass over the input keeps an added backslash from being escaped again. A backslash
    // followed by the letter n becomes \\n, which stays distinct from the \n of a line break.
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One argument of "Exec": quoted when it holds a reserved character, with the quoting escapes inside the
// quotes and "%" doubled so that no field code is taken from a literal text.
QString ExecArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument has to appear as "" or it would vanish from the command line.
    bool quote = argument.isEmpty();
    QString body;
    for (const QChar c : argument) {
        if (reserved.contains(c)) {
            quote = true;
        }
        // These four are also in the reserved set, so a backslash is added only where quotes
        // follow: a$b becomes "a\$b" here, and EscapeValue then writes it as "a\\$b".
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            body += QLatin1Char('\\');
        }
        // A launcher reads %% as a single percent sign, so 50% is written as 50%%. The sign alone
        // does not call for quotes.
        body += c == QLatin1Char('%') ? QStringLiteral("%%") : QString(c);
    }
    return quote ? QLatin1Char('"') + body + QLatin1Char('"') : body;
}

// An empty value leaves the whole line out; Name and Exec do not go through here and are written
// in any case.
void AppendKey(QString& text, const char* key, const QString& value)
{
    if (!value.isEmpty()) {
        text += QString::fromLatin1(key) + QLatin1Char('=') + EscapeValue(value) + QLatin1Char('\n');
    }
}

bool Contains(const QString& root, const QString& folder)
{
    // The added slash keeps "/a/bc" from counting as inside "/a/b".
    return folder == root || folder.startsWith(root + QLatin1Char('/'));
}

} // namespace

QByteArray DesktopEntryText(const DesktopEntry& entry)
{
    // The program is quoted by the same rules as its arguments, so a path with spaces stays one
    // word.
    QStringList exec{ExecArgument(entry.program)};
    for (const QString& argument : entry.arguments) {
        exec.append(ExecArgument(argument));
    }
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + EscapeValue(entry.name) + QLatin1Char('\n');
    // The quoting of Exec comes first; the value's own escapes then apply to the quoted text.
    text += QStringLiteral("Exec=") + EscapeValue(exec.join(QLatin1Char(' '))) + QLatin1Char('\n');
    AppendKey(text, "Path", entry.workingDirectory);
    AppendKey(text, "Icon", entry.icon);
    AppendKey(text, "Comment", entry.comment);
    return text.toUtf8();
}

bool WriteDesktopEntry(const QString& path, const DesktopEntry& entry)
{
    const QByteArray text = DesktopEntryText(entry);
    AtomicFile file(path);
    if (!file.Open() || !file.Write(text.constData(), static_cast<std::size_t>(text.size())) ||
        !file.Commit()) {
        Core::LogError(
            QStringLiteral("Cannot write the desktop entry '%1': %2").arg(path, file.GetErrorString()));
        return false;
    }
    // AtomicFile carries over the mode of an old file or leaves the one the umask gave, so the
    // mode is set to 0644 after the rename.
    return QFile::setPermissions(path,
                                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

QString DesktopEntrySuffix()
{
    return QStringLiteral(".desktop");
}

QString ShortcutRootOf(const QString& folder)
{
    // Makes the path absolute and drops "..", doubled and trailing slashes, as Contains compares
    // plain text. Links are not resolved, and the folder need not exist any more.
    const QString clean = QDir::cleanPath(QDir(QDir::fromNativeSeparators(folder)).absolutePath());
    const QStringList roots{
        ShellFolderPath(ShellFolder::CommonPrograms),
        ShellFolderPath(ShellFolder::Programs),
        ShellFolderPath(ShellFolder::CommonStartup),
        ShellFolderPath(ShellFolder::Startup),
        ShellFolderPath(ShellFolder::CommonStartMenu),
        ShellFolderPath(ShellFolder::StartMenu),
        ShellFolderPath(ShellFolder::PublicDesktop),
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
    };
    QString deepest;
    for (const QString& root : roots) {
        const QString cleanRoot = QDir::cleanPath(root);
        // The longest match wins whatever the order of the list: with roots "/m" and "/m/apps",
        // the folder "/m/apps/x" gives "/m/apps".
        if (!root.isEmpty() && Contains(cleanRoot, clean) && cleanRoot.size() > deepest.size()) {
            deepest = cleanRoot;
        }
    }
    return deepest;
}

void NotifyShortcutsChanged(const QString& root)
{
    // Roots with another last component, such as a desktop folder, are skipped, and so is a folder
    // that has been removed.
    if (!root.endsWith(QStringLiteral("/applications")) || !QFileInfo::exists(root)) {
        return;
    }
    // Without an entry left the cache indexes nothing; it goes like the last entry that it was made for.
    if (!QDirIterator(root, {QStringLiteral("*") + DesktopEntrySuffix()}, QDir::Files,
                      QDirIterator::Subdirectories)
             .hasNext()) {
        QFile::remove(root + QStringLiteral("/mimeinfo.cache"));
        return;
    }
    // Searched in PATH; a system without the tool is a normal case and logs nothing.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (program.isEmpty()) {
        return;
    }
    QString output;
    int exitCode = 0;
    // Running the program and its exit code are judged separately. Either failure is only logged,
    // and the caller gets no result.
    if (Core::Utils::RunProcess(program, {root}, QString(), output, exitCode, 30000, 65536) != 0 ||
        exitCode != 0) {
        Core::LogWarning(QStringLiteral("update-desktop-database '%1' failed: %2").arg(root, output));
    }
}

} // namespace BramoInstaller::Platform
