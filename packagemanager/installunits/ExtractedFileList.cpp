#include "packagemanager/installunits/ExtractedFileList.h"

#include "core/exception/IOException.h"
#include "core/platform/AtomicFile.h"
#include "core/utils/ControlCharacters.h"
#include "core/utils/PathValidation.h"
#include "core/utils/StringListFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace BramoInstaller::InstallUnits {

namespace {

constexpr QChar Quote = QLatin1Char('"');
constexpr QChar Backslash = QLatin1Char('\\');

using Core::Utils::IsControlCharacter;

bool NeedsQuoting(const QString& path)
{
    return path.startsWith(Quote) || Core::Utils::HasControlCharacter(path);
}

void AppendEscaped(QString& out, QChar character)
{
    switch (character.unicode()) {
    case '\n':
        out += QLatin1String("\\n");
        return;
    case '\r':
        out += QLatin1String("\\r");
        return;
    case '\t':
        out += QLatin1String("\\t");
        return;
    case '\\':
        out += QLatin1String("\\\\");
        return;
    case '"':
        out += QLatin1String("\\\"");
        return;
    default:
        break;
    }
    if (IsControlCharacter(character)) {
        out += QStringLiteral("\\x%1").arg(character.unicode(), 2, 16, QLatin1Char('0'));
    } else {
        out += character;
    }
}

// The escapes between the quotes; nothing when one of them is broken.
std::optional<QString> Unescape(QStringView body)
{
    QString out;
    out.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar character = body.at(i);
        if (character != Backslash) {
            out += character;
            continue;
        }
        if (++i >= body.size()) {
            return std::nullopt;
        }
        switch (body.at(i).unicode()) {
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case '\\':
            out += Backslash;
            break;
        case '"':
            out += Quote;
            break;
        case 'x': {
            if (i + 2 >= body.size()) {
                return std::nullopt;
            }
            bool ok = false;
            const uint code = body.sliced(i + 1, 2).toUInt(&ok, 16);
            if (!ok) {
                return std::nullopt;
            }
            out += QChar(static_cast<char16_t>(code));
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

QString ExtractedFileList::FileNameFor(const QString& installFolder)
{
    // The folder as the cache database records it, cleaned, so that a trailing separator names the same
    // list; a digest keeps the name short and free of the path's own characters.
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(installFolder));
    const QByteArray digest = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("filelist-%1.cache").arg(QString::fromLatin1(digest.left(8).toHex()));
}

QString ExtractedFileList::Encode(const QString& path)
{
    if (!NeedsQuoting(path)) {
        return path;
    }
    QString out(Quote);
    for (const QChar character : path) {
        AppendEscaped(out, character);
    }
    out += Quote;
    return out;
}

QString ExtractedFileList::Decode(const QString& line)
{
    if (line.size() < 2 || !line.startsWith(Quote) || !line.endsWith(Quote)) {
        return line;
    }
    return Unescape(QStringView(line).mid(1, line.size() - 2)).value_or(line);
}

void ExtractedFileList::Save(const QList<QString>& paths, const QString& file)
{
    QByteArray bytes;
    for (const QString& path : paths) {
        bytes += Encode(path).toUtf8() + '\n';
    }
    // The list lies in Mervik's data: whatever stands at its name, a planted link too, is replaced rather
    // than written through.
    const QString folder = QFileInfo(file).absolutePath();
    Platform::AtomicFile list(file);
    if (Core::Utils::IsPathMaliciousRecursive(folder) || !QDir().mkpath(folder) || !list.Open() ||
        !list.Write(bytes.constData(), static_cast<std::size_t>(bytes.size())) || !list.Commit()) {
        throw Core::IO::IOException(QStringLiteral("Unable to open file %1 for writing.").arg(file));
    }
}

QList<QString> ExtractedFileList::Load(const QString& file)
{
    QList<QString> lines;
    Core::Utils::LoadFromFile(lines, file);
    for (QString& line : lines) {
        line = Decode(line);
    }
    return lines;
}

} // namespace BramoInstaller::InstallUnits
