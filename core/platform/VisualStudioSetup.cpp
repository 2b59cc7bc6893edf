#include "core/platform/VisualStudioSetup.h"

#include "core/platform/SystemRoots.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace BramoInstaller::Platform {

std::optional<QString> SetupInstance::Text(const char* key) const
{
    const QJsonValue value = description.value(QLatin1String(key));
    if (!value.isString()) {
        return std::nullopt;
    }
    return value.toString();
}

std::optional<bool> SetupInstance::Flag(const char* key) const
{
    const QJsonValue value = description.value(QLatin1String(key));
    if (!value.isBool()) {
        return std::nullopt;
    }
    return value.toBool();
}

std::optional<QString> SetupInstance::GetDisplayName(int languageId) const
{
    const QJsonValue value = description.value(QLatin1String("displayName"));
    if (value.isString()) {
        return value.toString();
    }
    const QJsonValue localized = value.toObject().value(QString::number(languageId));
    if (!localized.isString()) {
        return std::nullopt;
    }
    return localized.toString();
}

std::optional<quint32> SetupInstance::GetState() const
{
    const QJsonValue value = description.value(QLatin1String("state"));
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (number < 0 || number > 4294967295.0 || number != static_cast<double>(static_cast<quint64>(number))) {
        return std::nullopt;
    }
    return static_cast<quint32>(number);
}

std::optional<QList<SetupPackageReference>> SetupInstance::GetPackages() const
{
    const QJsonValue value = description.value(QLatin1String("packages"));
    if (!value.isArray()) {
        return std::nullopt;
    }
    QList<SetupPackageReference> packages;
    for (const QJsonValue& element : value.toArray()) {
        const QJsonObject package = element.toObject();
        if (!package.value(QLatin1String("id")).isString()) {
            return std::nullopt;
        }
        packages.append({package.value(QLatin1String("id")).toString(),
                         package.value(QLatin1String("version")).toString(),
                         package.value(QLatin1String("type")).toString(),
                         package.value(QLatin1String("chip")).toString(),
                         package.value(QLatin1String("branch")).toString()});
    }
    return packages;
}

QString VisualStudioSetup::InstancesDirectory()
{
    const QString configured = qEnvironmentVariable("BRAMO_VS_INSTANCES_DIR");
    if (!configured.isEmpty()) {
        return QDir::cleanPath(QDir(configured).absolutePath());
    }
    return SystemRoots::Below(QStringLiteral("var/lib/bramo/visualstudio/instances"));
}

VisualStudioSetup::Status VisualStudioSetup::EnumAllInstances(QList<SetupInstance>* instances)
{
    instances->clear();
    const QDir directory(InstancesDirectory());
    if (!directory.exists()) {
        return Status::ConfigurationMissing;
    }
    const QStringList names = directory.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(directory.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return Status::EnumerationFailed;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            return Status::EnumerationFailed;
        }
        instances->append(SetupInstance(document.object()));
    }
    return Status::Ok;
}

} // namespace BramoInstaller::Platform
