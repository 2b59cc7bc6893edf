#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace BramoInstaller::Core::Utils {

/// One package installed in a Visual Studio instance.
struct VisualStudioPackageReference
{
    QString Id;
    QString Version;
    QString Type;
    QString Chip;
    QString Branch;
};

/// One detected Visual Studio instance (an IDE edition or Build Tools).
class VisualStudioInstance
{
public:
    /// Instance-state flags as the setup configuration reports them.
    static constexpr quint32 StateLocal = 1;
    static constexpr quint32 StateRegistered = 2;
    static constexpr quint32 StateComplete = 0xFFFFFFFF;

    VisualStudioInstance();

    QString GetInstanceId() const { return InstanceId; }
    QString GetDisplayName() const { return DisplayName; }
    /// The full dotted version; its first two characters are the major version.
    QString GetInstallationVersion() const { return InstallationVersion; }
    /// Empty unless the state has the local flag.
    QString GetInstallationPath() const { return InstallationPath; }
    bool IsComplete() const { return Complete; }
    bool IsLaunchable() const { return Launchable; }
    quint32 GetState() const { return State; }
    QString GetProductId() const { return ProductId; }
    /// The product's main executable, relative to the installation path.
    QString GetProductPath() const { return ProductPath; }
    QList<VisualStudioPackageReference> GetPackages() const { return Packages; }

    /// True when a package's id equals the id exactly (letter case included).
    bool HasPackage(const QString& id) const;
    /// The version of the first package with exactly this id, or empty text.
    QString GetPackageVersion(const QString& id) const;
    /// The description of a state value; empty text when no single description has exactly that value.
    QString GetStateText(quint32 state) const { return stateTexts.value(state); }

    /// Writes the record to the log, one info line per field.
    void Dump() const;

private:
    friend class VisualStudioDetector;

    QString InstanceId;
    QString DisplayName;
    QString InstallationVersion;
    QString InstallationPath;
    bool Complete = false;
    bool Launchable = false;
    quint32 State = 0;
    QString ProductId;
    QString ProductPath;
    QList<VisualStudioPackageReference> Packages;
    QMap<quint32, QString> stateTexts;
};

} // namespace BramoInstaller::Core::Utils
