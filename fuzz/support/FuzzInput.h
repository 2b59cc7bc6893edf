#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace BramoInstaller::Fuzz {

/// A copy of the input (the fuzzer's buffer is only valid during the call).
inline QByteArray InputBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// The input read as UTF-8; malformed sequences become replacement characters, as for any outside text.
inline QString InputText(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// The input split at line ends: one argument, name or value per line.
inline QStringList InputLines(const uint8_t* data, size_t size)
{
    return InputText(data, size).split(QLatin1Char('\n'));
}

/// The text before the first line that holds only "%%" and the text after it (empty when there is none):
/// the targets that need a table as well as a text read the table from the first part.
inline std::pair<QString, QString> SplitAtSeparator(const QString& text)
{
    const QString separator = QStringLiteral("\n%%\n");
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        return {text, QString()};
    }
    return {text.left(at), text.mid(at + separator.size())};
}

} // namespace BramoInstaller::Fuzz
