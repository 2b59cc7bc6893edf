#pragma once

#include <QByteArray>
#include <QString>

namespace BramoInstaller::TestSupport {

/// Reproducible pseudo-random bytes, so every offset of a test file has its own content.
QByteArray MakeContent(qint64 size, quint32 seed = 1);

/// Hex SHA-256 of bytes, and of a file's content (empty when it cannot be read).
QString Sha256Hex(const QByteArray& data);
QString Sha256HexOfFile(const QString& path);

} // namespace BramoInstaller::TestSupport
