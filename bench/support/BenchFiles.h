#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdlib>

namespace BramoInstaller::Bench {

/// Writes a file of the given size in 1 MiB blocks of a byte pattern that varies per block, so that no
/// layer on the way can shortcut it (sparse files, compression, deduplication). Answers the path, or an
/// empty text when the file cannot be written. The pattern's factor and offset keep files of different
/// benchmarks apart.
inline QString WritePatternFile(const QString& path, qint64 size, int factor, int offset)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    QByteArray block(1 << 20, '\0');
    for (int i = 0; i < block.size(); ++i) {
        block[i] = static_cast<char>((i * factor + offset) & 0xff);
    }
    for (qint64 written = 0; written < size; written += block.size()) {
        block[0] = static_cast<char>(written >> 20);
        const qint64 length = qMin<qint64>(block.size(), size - written);
        if (file.write(block.constData(), length) != length) {
            return {};
        }
    }
    return path;
}

/// The file named by the environment variable when it is set (to measure a real payload), else a pattern
/// file written at path.
inline QString GivenOrPatternFile(const char* variable, const QString& path, qint64 size, int factor,
                                  int offset)
{
    if (const char* given = std::getenv(variable)) {
        return QString::fromLocal8Bit(given);
    }
    return WritePatternFile(path, size, factor, offset);
}

} // namespace BramoInstaller::Bench
