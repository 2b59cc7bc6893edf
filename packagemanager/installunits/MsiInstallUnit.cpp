/*
 * Runs the install, repair and removal of one MSI package through WindowsInstaller. Install and
 * repair first check that the package exists, then verify the checksums of its payloads, and only
 * then call the installer; removal needs just a product code. Every installer result ends in
 * CheckResult, which turns it into a normal return, a call of the reboot handler or an exception.
 * The constructor fills the shared state and touches no package content, so the handler has to be
 * set before an operation is called.
 */
#include "packagemanager/installunits/MsiInstallUnit.h"

#include "core/exception/CoreException.h"
#include "core/exception/DataIntegrityViolationException.h"
#include "core/exception/FileNotFoundException.h"
#include "core/log/Log.h"
#include "core/utils/FileChecksum.h"
#include "core/utils/WindowsInstaller.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace BramoInstaller::InstallUnits {

namespace {

constexpr quint32 SuccessRebootRequired = 3010;
constexpr quint32 SuccessRebootInitiated = 1641;

} // namespace

// Filled by the constructor and not changed by the operations; only the reboot handler can be
// replaced afterwards.
struct MsiInstallUnit::Data
{
    QString packagePath;
    QString payloadFolder;
    QString productCode;
    QList<DataModel::Payload> payloads;
    // May stay empty: CheckResult tests it before the call, since calling an empty std::function
    // throws.
    std::function<void()> rebootHandler;
};

MsiInstallUnit::MsiInstallUnit(const QString& payloadFolder, const QString& fileName,
                               const QList<DataModel::Payload>& payloads, const QString& productCode)
    : d(std::make_unique<Data>())
{
    // Made absolute here, so the existence check, the installer call and the messages all use one
    // path that a later change of the working directory cannot shift.
    d->packagePath = QFileInfo(QDir(payloadFolder).filePath(fileName)).absoluteFilePath();
    d->payloadFolder = payloadFolder;
    d->productCode = productCode;
    d->payloads = payloads;
}

// Defined here because unique_ptr needs the complete Data type to delete it, and the header only
// declares that type.
MsiInstallUnit::~MsiInstallUnit() = default;

void MsiInstallUnit::SetRebootHandler(std::function<void()> handler)
{
    d->rebootHandler = std::move(handler);
}

// Example: the entries A = x and B = say "hi" give A="x" B="say ""hi""". The ascending order comes
// from QMap's own iteration, and an empty map gives an empty string.
QString MsiInstallUnit::BuildPropertyString(const QMap<QString, QString>& properties)
{
    QStringList items;
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        QString value = it.value();
        // Doubling must come before the enclosing quotes are added, or those would be doubled too.
        value.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        items << it.key() + QStringLiteral("=\"") + value + QLatin1Char('"');
    }
    return items.join(QLatin1Char(' '));
}

bool MsiInstallUnit::IsRebootResult(quint32 result)
{
    return result == SuccessRebootRequired || result == SuccessRebootInitiated;
}

// Checks the payloads listed in the manifest, not just the package itself, and stops at the first
// mismatch. With no msi or cab payload in the list nothing is compared and the result is true.
bool MsiInstallUnit::VerifyPackageFiles() const
{
    for (const DataModel::Payload& payload : d->payloads) {
        // Lower-casing lets Data1.CAB count as a cabinet. Payloads with other suffixes are skipped
        // without reading them.
        const QString suffix = QFileInfo(payload.GetFileName()).suffix().toLower();
        if (suffix != QLatin1String("msi") && suffix != QLatin1String("cab")) {
            continue;
        }
        const QString path =
            QDir::toNativeSeparators(QDir::cleanPath(QDir(d->payloadFolder).filePath(payload.GetFileName())));
        if (!Core::Utils::VerifyFileChecksum(path, payload.GetCheckSums())) {
            return false;
        }
    }
    return true;
}

// Example: result 5 with the install format and the subject C:\p\a.msi throws "Installation of MSI
// file C:\p\a.msi failed with return code 5", followed by a colon and the cause if there is one.
// Result 3010 logs a warning, calls the handler and returns.
void MsiInstallUnit::CheckResult(quint32 result, const QString& format, const QString& subject) const
{
    if (result == 0) {
        return;
    }
    // Must be tested before the throw: these results are not 0, yet the operation succeeded, and
    // an exception would make the caller treat the installed product as failed.
    if (IsRebootResult(result)) {
        Core::LogWarning(
            QStringLiteral("Windows Installer finished with return code %1: a restart is required to "
                           "complete the operation.")
                .arg(result));
        if (d->rebootHandler) {
            d->rebootHandler();
        }
        return;
    }
    // The result alone does not say what failed (a file, the record of the product in a hive): the run's
    // own error does.
    const QString cause = Core::Utils::WindowsInstaller::TakeLastError();
    // The two-argument arg fills %1 and %2 in one pass, so a "%2" inside the subject is not taken
    // for the place of the result.
    throw Core::CoreException(format.arg(subject, QString::number(result)) +
                              (cause.isEmpty() ? QString() : QStringLiteral(": ") + cause));
}

void MsiInstallUnit::Install(const QMap<QString, QString>& properties)
{
    // Comes before the checksum test so that a missing package is reported as
    // FileNotFoundException and not as an integrity failure.
    if (!QFileInfo::exists(d->packagePath)) {
        throw Core::IO::FileNotFoundException(
            QStringLiteral("MSI file %1 doesn't exist, it is required for installation process.")
                .arg(d->packagePath),
            d->packagePath);
    }
    const QString propertyString = BuildPropertyString(properties);
    Core::LogInfo(
        QStringLiteral("Install MSI file %1, with parameters: %2").arg(d->packagePath, propertyString));
    // The failing payload may be a cabinet, while the message names the package in either case.
    if (!VerifyPackageFiles()) {
        throw Core::DataIntegrityViolationException(
            QStringLiteral(
                "Failed to validate integrity of file %1 required for installation of MSI install unit.")
                .arg(d->packagePath));
    }
    const quint32 result = Core::Utils::WindowsInstaller().Install(d->packagePath, propertyString, nullptr);
    CheckResult(result, QStringLiteral("Installation of MSI file %1 failed with return code %2"),
                d->packagePath);
}

// Keeps Install's order of checks, but passes no properties to the installer.
void MsiInstallUnit::Repair(const QMap<QString, QString>&)
{
    if (!QFileInfo::exists(d->packagePath)) {
        throw Core::IO::FileNotFoundException(
            QStringLiteral("MSI file %1 doesn't exist, it is required for repair process.")
                .arg(d->packagePath),
            d->packagePath);
    }
    Core::LogInfo(QStringLiteral("Repair MSI file %1").arg(d->packagePath));
    if (!VerifyPackageFiles()) {
        throw Core::DataIntegrityViolationException(
            QStringLiteral(
                "Failed to validate integrity of file %1 required for reinstallation of MSI install unit.")
                .arg(d->packagePath));
    }
    const quint32 result = Core::Utils::WindowsInstaller().Reinstall(d->packagePath, nullptr);
    CheckResult(result, QStringLiteral("Reinstallation of MSI file %1 failed with return code %2"),
                d->packagePath);
}

void MsiInstallUnit::Remove(const QMap<QString, QString>& properties)
{
    // Without a product code there is nothing to identify the product by, so this throws before
    // the installer is called. The package file and its checksums play no part here.
    if (d->productCode.isEmpty()) {
        throw Core::CoreException(
            QStringLiteral("MSI file's ProductCode is empty, it is required for uninstallation."));
    }
    const QString propertyString = BuildPropertyString(properties);
    Core::LogInfo(QStringLiteral("Uninstall MSI with product code %1, with parameters: %2")
                      .arg(d->productCode, propertyString));
    const quint32 result = Core::Utils::WindowsInstaller().Remove(d->productCode, propertyString, nullptr);
    CheckResult(result,
                QStringLiteral("Uninstallation of MSI with product code %1 failed with return code %2"),
                d->productCode);
}

} // namespace BramoInstaller::InstallUnits
