#include "tests/support/MervikPackage.h"

#include "tests/support/MervikMachine.h"
#include "tests/support/TextFile.h"

#include <QCryptographicHash>

namespace BramoInstaller::TestSupport {

QString WriteMervikPackage(MervikMachine& machine, const QString& folder, const MervikPackage& package)
{
    const QString base = machine.Machine().Path(folder);
    const QByteArray payload = "payload of " + package.id.toUtf8();
    WriteFile(base + QStringLiteral("/data.zip"), payload);
    const QString sha256 =
        QString::fromLatin1(QCryptographicHash::hash(payload, QCryptographicHash::Sha256).toHex());
    QString text = QStringLiteral(R"({"id": "%1", "version": "%2", "type": "%3", "language": "en-us",
    "payloads": {"fileName": "data.zip", "sha256": "%4", "cache": true})")
                       .arg(package.id, package.version, package.type, sha256);
    if (!package.members.isEmpty()) {
        text += QStringLiteral(",\n    ") + package.members;
    }
    text += QStringLiteral("}\n");
    const QString manifest = base + QLatin1Char('/') + package.fileName;
    return machine.WriteSignedFile(manifest, text.toUtf8()) ? manifest : QString();
}

} // namespace BramoInstaller::TestSupport
