/*
 * Makes seeded test data and hashes it, in memory or from disk, as lower-case hexadecimal, so the
 * results can be compared as strings.
 */
#include "tests/support/TestContent.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>

namespace BramoInstaller::TestSupport {

QByteArray MakeContent(qint64 size, quint32 seed)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(seed);
    // Whole 32-bit words are filled in bulk and the rest byte by byte: a size of 10 gives 2 words
    // for bytes 0 to 7, then bytes 8 and 9 singly.
    const qint64 words = size / 4;
    generator.fillRange(reinterpret_cast<quint32*>(data.data()), words);
    for (qint64 i = words * 4; i < size; ++i) {
        data[i] = static_cast<char>(generator.generate());
    }
    return data;
}

QString Sha256Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QString Sha256HexOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads through the device in pieces, so a large file is not loaded whole.
    hash.addData(&file);
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace BramoInstaller::TestSupport
