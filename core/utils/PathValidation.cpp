#include "core/utils/PathValidation.h"

#include "core/log/Log.h"
#include "core/platform/KnownFolders.h"
#include "core/platform/SystemRoots.h"

#include <QDir>
#include <QFileInfo>
#include <QPair>
#include <QRegularExpression>
#include <QSet>

namespace BramoInstaller::Core::Utils {

namespace {

// The symbols that may not stand next to a colon or right after a path's leading separators. The
// backslash escapes the closing bracket inside the bracket expression; the semicolon appears twice.
const char16_t forbiddenSymbols[] = u"=!?@#$%^&*~`:;<>{}[\\]|\u2116;\u2021\u2020\u2295\u2297\u2220\u22A5"
                                    u"\u0192\u2044\u02C6\u2605\u262D\u266A\u2602\u2620\u261B\u21C6\u258C"
                                    u"\u2584\u25A0\u2580\u2590\u25BA\u25C4\u25BC\u25B2\u2588\u2591\u2592"
                                    u"\u2593\u02BC\u02C8\u02CC\n\u02D1\u02D8\u2016\u203F\u20BF\u20AC\u20A3"
                                    u"\u00A5\u00A3\u20BD\u00A2\u00A4\u2122\u00A9\u00AE";

// Enough for any honest chain of links; the kernel itself gives up after 40.
constexpr int maxFollowedLinks = 40;

const QRegularExpression& SymbolPlacementPattern()
{
    static const QRegularExpression pattern = [] {
        const QString symbols = QString::fromUtf16(forbiddenSymbols);
        return QRegularExpression(QStringLiteral("(//[") + symbols + QStringLiteral("]|[") + symbols +
                                  QStringLiteral("]:|:[") + symbols + QStringLiteral("]|\\\\\\\\[") +
                                  symbols + QStringLiteral("])"));
    }();
    return pattern;
}

const QRegularExpression& DriveDesignatorPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[^A-Za-z]:.*"));
    return pattern;
}

bool IsStrictlyBelow(const QString& path, const QString& folder)
{
    return !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}

// Where the path really leads: its deepest existing folder with every link resolved, and the rest as
// written.
QString RealLocation(const QString& absolute)
{
    QString existing = absolute;
    QStringList rest;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.path() == existing) {
            return absolute;
        }
        rest.prepend(info.fileName());
        existing = info.path();
    }
    rest.prepend(QFileInfo(existing).canonicalFilePath());
    return QDir::cleanPath(rest.join(QLatin1Char('/')));
}

// Whether the text and where it really leads lie below the system root or the user's program data folder.
QPair<bool, bool> InsideSystemRoot(const QString& path)
{
    QStringList allowed;
    for (const QString& folder : {Platform::SystemRoots::Root(), Platform::KnownFolders::UserData()}) {
        const QString clean = QDir::cleanPath(folder);
        allowed << clean << RealLocation(clean);
    }
    const auto inside = [&allowed](const QString& candidate) {
        for (const QString& folder : std::as_const(allowed)) {
            if (IsStrictlyBelow(candidate, folder)) {
                return true;
            }
        }
        return false;
    };
    const QString absolute = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    return {inside(absolute), inside(RealLocation(absolute))};
}

} // namespace

bool LiesOutsideSystemRoot(const QString& path)
{
    if (Platform::SystemRoots::Root().isEmpty()) {
        return false;
    }
    const auto [text, real] = InsideSystemRoot(path);
    return !text || !real;
}

bool LinkLeadsOutOfSystemRoot(const QString& path)
{
    if (Platform::SystemRoots::Root().isEmpty()) {
        return false;
    }
    const auto [text, real] = InsideSystemRoot(path);
    return text && !real;
}

bool ClimbsOutOfItsFolder(const QString& path)
{
    const QStringList segments = QDir::fromNativeSeparators(path).split(QLatin1Char('/'));
    const qsizetype climb = segments.indexOf(QStringLiteral(".."));
    if (climb < 0) {
        return false;
    }
    if (climb == 0) {
        return true; // a relative text has no folder to stay in
    }
    const QString folder = segments.mid(0, climb).join(QLatin1Char('/'));
    if (folder.isEmpty()) {
        return false; // nothing lies above the file-system root
    }
    const QString named = QDir::cleanPath(folder);
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(path));
    return cleaned != named && !IsStrictlyBelow(cleaned, named);
}

bool HasNotAllowedSymbols(const QString& path)
{
    return SymbolPlacementPattern().match(path).hasMatch() || DriveDesignatorPattern().match(path).hasMatch();
}

QString GetAbsoluteNativePath(const QString& path)
{
    if (path.isEmpty() || HasNotAllowedSymbols(path)) {
        return QString();
    }
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString GetNearestLink(const QString& path)
{
    if (path.isEmpty()) {
        return QString();
    }
    QString current = QDir::cleanPath(QDir::fromNativeSeparators(path));
    for (;;) {
        const QFileInfo info(current);
        if (info.isSymLink()) {
            return GetAbsoluteNativePath(info.absoluteFilePath());
        }
        const QString parent = info.path();
        if (parent == current) {
            return QString();
        }
        current = parent;
    }
}

bool IsPathMalicious(const QString& path)
{
    QSet<QString> followed;
    for (QString link = GetNearestLink(path); !link.isEmpty();) {
        const QFileInfo info(link);
        const QString target = info.symLinkTarget();
        // exists() follows the whole chain, so a missing target, one we may not see and a loop all fail here.
        if (!info.exists()) {
            LogWarning(
                QStringLiteral("IsPathMalicious: SymLink '%1' with non-existing target '%2' is malicious")
                    .arg(link, target));
            return true;
        }
        // A link planted below the system root must not carry what is written through it out of the root.
        if (LinkLeadsOutOfSystemRoot(link)) {
            LogWarning(
                QStringLiteral("IsPathMalicious: SymLink '%1' with target '%2' leads out of the system "
                               "root and is malicious")
                    .arg(link, target));
            return true;
        }
        if (followed.contains(link) || followed.size() >= maxFollowedLinks) {
            LogWarning(
                QStringLiteral("IsPathMalicious: SymLink '%1' with target '%2' leads into a cycle of links "
                               "and is malicious")
                    .arg(link, target));
            return true;
        }
        followed.insert(link);
        link = GetNearestLink(target);
    }
    return false;
}

bool HasLinkBelow(const QString& root, const QString& path)
{
    const QString top = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(root)).absoluteFilePath());
    QString current = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    if (!IsStrictlyBelow(current, top)) {
        return true;
    }
    for (; current != top; current = QFileInfo(current).path()) {
        if (QFileInfo(current).isSymLink()) {
            LogWarning(QStringLiteral("HasLinkBelow: %1 is a link below %2").arg(current, top));
            return true;
        }
    }
    return false;
}

bool IsPathMaliciousRecursive(const QString& path)
{
    if (path.isEmpty()) {
        return false;
    }
    const QString link = QDir::toNativeSeparators(GetNearestLink(path));
    if (link.isEmpty()) {
        return false;
    }
    if (!IsPathMalicious(link)) {
        const QString directory = QDir::cleanPath(QDir::fromNativeSeparators(link));
        const QString parent = QFileInfo(directory).path();
        if (parent == directory || !IsPathMaliciousRecursive(parent)) {
            return false;
        }
    }
    LogWarning(QStringLiteral("IsPathMaliciousRecursive: %1 is malicious").arg(path));
    return true;
}

} // namespace BramoInstaller::Core::Utils
