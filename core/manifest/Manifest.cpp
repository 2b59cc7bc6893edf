#include "core/manifest/Manifest.h"

#include "core/log/Log.h"
#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

namespace {
const QString versionSeparator = QStringLiteral(",v=");
const QString languageSeparator = QStringLiteral(",l=");
} // namespace

QString Manifest::GetObjectId() const
{
    return GenerateObjectId(id, version.ToString(), language);
}

QString Manifest::GenerateObjectId(const QString& id, const QString& version, const QString& language)
{
    QString objectId = QStringLiteral("%1,v=%2").arg(id, version);
    if (!language.isEmpty()) {
        objectId += languageSeparator + language;
    }
    return objectId;
}

QString Manifest::GetIdFromObjectId(const QString& objectId)
{
    if (objectId.isEmpty()) {
        Core::LogWarning(QStringLiteral("<Manifest::GetIdFromObjectId>: objectId is empty"));
        return QString();
    }
    if (!objectId.contains(versionSeparator)) {
        Core::LogWarning(QStringLiteral("<Manifest::GetIdFromObjectId>: objectId has incorrect format"));
        return QString();
    }
    const QString first = objectId.split(versionSeparator).first();
    if (first.isEmpty()) {
        Core::LogWarning(QStringLiteral("<Manifest::GetIdFromObjectId>: Id is empty"));
        return QString();
    }
    return first;
}

QString Manifest::GetVersionFromObjectId(const QString& objectId)
{
    if (objectId.isEmpty()) {
        Core::LogWarning(QStringLiteral("<Manifest::GetVersionFromObjectId>: objectId is empty"));
        return QString();
    }
    if (!objectId.contains(versionSeparator)) {
        Core::LogWarning(QStringLiteral("<Manifest::GetVersionFromObjectId>: objectId has incorrect format"));
        return QString();
    }
    const QString versionPart = objectId.split(versionSeparator).value(1).split(languageSeparator).first();
    return Core::Version(versionPart).ToString();
}

QString Manifest::GetLanguageFromObjectId(const QString& objectId)
{
    if (objectId.isEmpty()) {
        Core::LogWarning(QStringLiteral("<Manifest::GetLanguageFromObjectId>: objectId is empty"));
        return QString();
    }
    if (!objectId.contains(versionSeparator)) {
        Core::LogWarning(
            QStringLiteral("<Manifest::GetLanguageFromObjectId>: objectId has incorrect format"));
        return QString();
    }
    const QStringList parts = objectId.split(languageSeparator);
    if (parts.size() < 2) {
        Core::LogWarning(QStringLiteral("<Manifest::GetLanguageFromObjectId>: no detected Language field"));
        return QString();
    }
    if (parts[1].isEmpty()) {
        Core::LogWarning(QStringLiteral("<Manifest::GetLanguageFromObjectId>: Language is empty"));
        return QString();
    }
    return parts[1];
}

void Manifest::SetId(const QString& newId)
{
    ValidateId(newId);
    id = newId;
}

void Manifest::SetVersion(const QString& text)
{
    version = Core::Version(text);
}

void Manifest::SetLanguage(const QString& text)
{
    language = NormalizeLanguage(text);
}

} // namespace BramoInstaller::DataModel
