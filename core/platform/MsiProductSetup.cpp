#include "core/platform/MsiProductSetup.h"

#include "core/archive/ExtractionJournal.h"
#include "core/exception/CoreException.h"
#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiCabinet.h"
#include "core/platform/MsiPackage.h"
#include "core/platform/MsiRunReport.h"
#include "core/platform/Registry.h"
#include "core/platform/WindowsInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::Platform {

namespace {

/// File table key -> the path the file is installed to, next to its component's key path.
QMap<QString, QString> FileTargets(const MsiPackage& package, const InstalledProduct& record)
{
    QMap<QString, MsiPackage::Component> components;
    for (const MsiPackage::Component& component : package.Components()) {
        components.insert(component.component, component);
    }
    QMap<QString, QString> targets;
    for (const MsiPackage::File& file : package.Files()) {
        const MsiPackage::Component component = components.value(file.component);
        const QString keyPath = record.componentPaths.value(component.componentId);
        if (keyPath.isEmpty()) {
            continue;
        }
        if (component.keyPath == file.file) {
            targets.insert(file.file, keyPath);
        } else {
            const QString folder = component.keyPath.isEmpty() ? keyPath : QFileInfo(keyPath).absolutePath();
            targets.insert(file.file, QDir(folder).filePath(file.fileName));
        }
    }
    return targets;
}

// Makes room for the files at the targets: those there already are moved aside, to be put back by a run
// that fails.
bool PrepareTargets(Core::Archive::ExtractionJournal& journal, const QStringList& targets, QString* error)
{
    try {
        for (const QString& target : targets) {
            journal.PrepareTarget(QDir::cleanPath(QFileInfo(target).absoluteFilePath()), false);
        }
    } catch (const Core::CoreException& e) {
        *error = e.GetMessage();
        return false;
    }
    return true;
}

QString InstallLocation(const QMap<QString, QString>& properties)
{
    for (const char* name : {"INSTALLDIR", "APPLICATIONFOLDER", "TARGETDIR"}) {
        const QString value = properties.value(QString::fromLatin1(name));
        if (!value.isEmpty()) {
            return QDir::cleanPath(QDir::fromNativeSeparators(value));
        }
    }
    return QString();
}

} // namespace

bool MsiProductSetup::ParseCommandLine(const QString& commandLine, QMap<QString, QString>& properties)
{
    int index = 0;
    const int length = commandLine.size();
    while (true) {
        while (index < length && commandLine[index].isSpace()) {
            ++index;
        }
        if (index == length) {
            return true;
        }
        const int equals = commandLine.indexOf(QLatin1Char('='), index);
        if (equals <= index) {
            return false;
        }
        const QString name = commandLine.mid(index, equals - index);
        if (name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char('"'))) {
            return false;
        }
        index = equals + 1;
        QString value;
        if (index < length && commandLine[index] == QLatin1Char('"')) {
            ++index;
            bool closed = false;
            while (index < length) {
                if (commandLine[index] == QLatin1Char('"')) {
                    if (index + 1 < length && commandLine[index + 1] == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        index += 2;
                        continue;
                    }
                    ++index;
                    closed = true;
                    break;
                }
                value += commandLine[index++];
            }
            if (!closed || (index < length && !commandLine[index].isSpace())) {
                return false;
            }
        } else {
            while (index < length && !commandLine[index].isSpace()) {
                value += commandLine[index++];
            }
        }
        properties.insert(name, value);
    }
}

namespace {

// What the package's own restart actions make of a successful installation; the restart itself is left
// to the caller, as a suppressed restart would be.
quint32 RestartResult(const MsiPackage& package, const QMap<QString, QString>& properties)
{
    const QStringList actions = package.ExecuteActions();
    const bool suppressed = properties.value(QStringLiteral("REBOOT"))
                                .compare(QStringLiteral("ReallySuppress"), Qt::CaseInsensitive) == 0;
    if (actions.contains(QStringLiteral("ForceReboot"))) {
        return suppressed ? MsiProductSetup::SuccessRebootRequired : MsiProductSetup::SuccessRebootInitiated;
    }
    return actions.contains(QStringLiteral("ScheduleReboot")) ? MsiProductSetup::SuccessRebootRequired
                                                              : MsiProductSetup::Success;
}

} // namespace

quint32 MsiProductSetup::Install(const QString& packagePath, const QString& commandLine)
{
    MsiRunReport report;
    report.Line(QStringLiteral("=== Installation of package %1 started; command line: %2 ===")
                    .arg(packagePath, commandLine));
    QMap<QString, QString> properties;
    if (!ParseCommandLine(commandLine, properties)) {
        return report.Line(
            QStringLiteral("The command line cannot be read. Result: %1").arg(InvalidCommandLine),
            InvalidCommandLine);
    }
    QString error;
    const std::unique_ptr<MsiPackage> package = MsiPackage::Open(packagePath, &error);
    if (!package) {
        return report.Line(
            QStringLiteral("The package cannot be opened: %1. Result: %2").arg(error).arg(PackageOpenFailed),
            PackageOpenFailed);
    }
    const QString location = InstallLocation(properties);
    InstalledProduct record = InstalledProducts::FromPackage(*package, location, RegistryHive::LocalMachine);
    record.localPackage = QFileInfo(packagePath).absoluteFilePath();
    report.Start(record.name, record.productCode);
    quint32 result = InstallFiles(*package, record, report);
    if (result == Success) {
        result = RestartResult(*package, properties);
        if (result != Success) {
            report.Line(
                QStringLiteral("The package asks for a restart of the machine. Result: %1").arg(result));
        }
    }
    return report.End(record.name, record.productCode, result);
}

quint32 MsiProductSetup::InstallFiles(const MsiPackage& package, InstalledProduct& record,
                                      MsiRunReport& report)
{
    const QMap<QString, QString> targets = FileTargets(package, record);
    record.files = targets.values();
    report.Line(QStringLiteral("Product: %1 %2 (%3), %4 file(s)")
                    .arg(record.name, record.version, record.productCode)
                    .arg(targets.size()));
    report.Line(QStringLiteral("Custom actions of the package are not run."));

    QMap<QString, qint64> sizes;
    qint64 total = 0;
    for (const MsiPackage::File& file : package.Files()) {
        sizes.insert(file.file, file.size);
        total += targets.contains(file.file) ? file.size : 0;
    }
    report.BeginAction(QStringLiteral("InstallFiles"), QStringLiteral("Copying new files"),
                       QStringLiteral("File: [1],  Directory: [2],  Size: [3]"), total);
    // A product installed again over its own files, as a repair does, keeps them until it is recorded: a
    // run that fails leaves every file as it was, not only removes what it wrote.
    Core::Archive::ExtractionJournal journal;
    QString error;
    if (!PrepareTargets(journal, record.files, &error) ||
        !MsiCabinet::ExtractFiles(package.Path(), targets, &error)) {
        journal.Rollback();
        report.Fail(MsiRunReport::WriteFileError, error);
        WindowsInstaller::SetLastError(MsiRunReport::WriteFileError, error);
        return report.Line(
            QStringLiteral("Installing the files failed: %1. Result: %2").arg(error).arg(InstallFailure),
            InstallFailure);
    }
    for (auto it = targets.cbegin(); it != targets.cend(); ++it) {
        const QFileInfo target(it.value());
        report.ActionItem({target.fileName(), target.absolutePath(), QString::number(sizes.value(it.key()))},
                          sizes.value(it.key()));
        report.Line(QStringLiteral("Installed file: %1").arg(it.value()));
    }
    if (InstalledProducts::Register(record) != Registry::Status::Ok ||
        InstalledProducts::AddSource(record.productCode, record.localPackage) != Registry::Status::Ok) {
        const QString failure = Registry::LastFailure();
        const QString reason = QStringLiteral("The product cannot be recorded") +
                               (failure.isEmpty() ? QString() : QStringLiteral(": ") + failure);
        journal.Rollback();
        InstalledProducts::Unregister(record.productCode);
        report.Fail(MsiRunReport::RegistryKeyError, reason);
        WindowsInstaller::SetLastError(MsiRunReport::RegistryKeyError, reason);
        return report.Line(QStringLiteral("%1. Result: %2").arg(reason).arg(InstallFailure), InstallFailure);
    }
    journal.Commit();
    return report.Line(
        QStringLiteral("Installation of product %1 completed. Result: 0").arg(record.productCode));
}

quint32 MsiProductSetup::Reinstall(const QString& productCode)
{
    const std::optional<InstalledProduct> product = InstalledProducts::Find(productCode);
    if (!product) {
        return MsiRunReport().Line(
            QStringLiteral("Product %1 is not installed. Result: %2").arg(productCode).arg(UnknownProduct),
            UnknownProduct);
    }
    QString commandLine;
    if (!product->installLocation.isEmpty()) {
        commandLine =
            QStringLiteral("INSTALLDIR=\"%1\"")
                .arg(QString(product->installLocation).replace(QLatin1Char('"'), QStringLiteral("\"\"")));
    }
    return Install(product->localPackage, commandLine);
}

} // namespace BramoInstaller::Platform
