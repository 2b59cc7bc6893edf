#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace BramoInstaller::Platform {

/// One package installed in a Visual Studio instance.
struct SetupPackageReference
{
    QString id;
    QString version;
    QString type;
    QString chip;
    QString branch;
};

/// One registered Visual Studio instance as its description file states it. Each getter answers nothing
/// when the description lacks the field or holds it with the wrong JSON type, which is how a query of the
/// instance fails here.
class SetupInstance
{
public:
    explicit SetupInstance(const QJsonObject& description = QJsonObject()) : description(description) {}

    std::optional<QString> GetInstanceId() const { return Text("instanceId"); }
    std::optional<QString> GetInstallationVersion() const { return Text("installationVersion"); }
    /// The display name in the given language ("displayName" is a text, or an object keyed by language id).
    std::optional<QString> GetDisplayName(int languageId) const;
    std::optional<bool> IsComplete() const { return Flag("isComplete"); }
    std::optional<bool> IsLaunchable() const { return Flag("isLaunchable"); }
    std::optional<quint32> GetState() const;
    std::optional<QString> GetInstallationPath() const { return Text("installationPath"); }
    std::optional<QString> GetProductId() const { return Text("productId"); }
    std::optional<QString> GetProductPath() const { return Text("productPath"); }
    /// Nothing when "packages" is not an array; an element without an "id" text fails the whole list.
    std::optional<QList<SetupPackageReference>> GetPackages() const;

private:
    std::optional<QString> Text(const char* key) const;
    std::optional<bool> Flag(const char* key) const;

    QJsonObject description;
};

/// The Visual Studio setup configuration of the machine. No Visual Studio exists on this platform; its
/// instances are described by JSON files, one per instance ("*.json"), in the instances folder:
/// "<root>/var/lib/bramo/visualstudio/instances", or the folder that BRAMO_VS_INSTANCES_DIR names.
class VisualStudioSetup
{
public:
    enum class Status
    {
        Ok,
        /// The instances folder does not exist: no setup configuration is installed.
        ConfigurationMissing,
        /// A description file cannot be read or is not a JSON object.
        EnumerationFailed,
    };

    static QString InstancesDirectory();

    /// All instances in the order of their file names. On a failure the list holds the instances read
    /// before the broken file.
    static Status EnumAllInstances(QList<SetupInstance>* instances);
};

} // namespace BramoInstaller::Platform
