#include "core/cachedb/SessionId.h"

namespace BramoInstaller::PackageManagerCommon {

namespace {

// The object-id form of manifests: "<id>,v=<version>", then ",l=<language>" when there is a language.
QString ObjectId(const QString& id, const QString& version, const QString& language)
{
    QString objectId = QStringLiteral("%1,v=%2").arg(id, version);
    if (!language.isEmpty()) {
        objectId += QStringLiteral(",l=") + language;
    }
    return objectId;
}

} // namespace

QString GenerateSessionId()
{
    return GenerateSessionId(std::chrono::system_clock::now());
}

QString GenerateSessionId(std::chrono::system_clock::time_point now)
{
    const auto microseconds =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    return QStringLiteral("bramo.sessionmanifest.%1").arg(static_cast<qint64>(microseconds));
}

QString GetSessionManifestObjectId(const QString& sessionId)
{
    return ObjectId(sessionId, QStringLiteral("1.0"), QString());
}

} // namespace BramoInstaller::PackageManagerCommon
