#pragma once

#include <QMap>
#include <QString>

namespace BramoInstaller::Platform {

class MsiPackage;
class MsiRunReport;
struct InstalledProduct;

/// Installs Windows Installer packages: the package's files are extracted from its cabinets into the
/// folders its Directory table resolves ("INSTALLDIR", "APPLICATIONFOLDER" or "TARGETDIR" given on the
/// command line choose the install folder), and the product is recorded with its codes, version, name,
/// location, components, files and package. Custom actions inside the package are not run. Answers
/// Windows Installer results: 0, 1603 when a file cannot be written or the product cannot be recorded
/// (nothing stays behind), 1605 unknown product, 1619 a package that cannot be opened, 1639 a command
/// line that cannot be read. A package whose execute sequence schedules a restart ("ScheduleReboot")
/// answers 3010 after a successful installation, one that forces it ("ForceReboot") 1641, or 3010 when
/// the command line sets REBOOT to "ReallySuppress"; no restart is ever started here. The run logs and
/// reports its messages as MsiRunReport does; a successful install records the package file as the
/// product's source.
class MsiProductSetup
{
public:
    static constexpr quint32 Success = 0;
    static constexpr quint32 InstallFailure = 1603;
    static constexpr quint32 UnknownProduct = 1605;
    static constexpr quint32 PackageOpenFailed = 1619;
    static constexpr quint32 InvalidCommandLine = 1639;
    static constexpr quint32 SuccessRebootInitiated = 1641;
    static constexpr quint32 SuccessRebootRequired = 3010;

    static quint32 Install(const QString& packagePath, const QString& commandLine);
    /// Lays the files of an installed product down again from the package it was installed from, into the
    /// folder it was installed to.
    static quint32 Reinstall(const QString& productCode);

    /// "NAME=value" pairs separated by blanks; a value may be quoted with '"', a doubled quote standing for
    /// one. False for a text that does not have that form.
    static bool ParseCommandLine(const QString& commandLine, QMap<QString, QString>& properties);

private:
    static quint32 InstallFiles(const MsiPackage& package, InstalledProduct& record, MsiRunReport& report);
};

} // namespace BramoInstaller::Platform
