#include "core/platform/MsiProductRemoval.h"

#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiRunReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::Platform {

namespace {

bool IsBelow(const QString& path, const QString& folder)
{
    return path.startsWith(folder + QLatin1Char('/'));
}

// The folders of the package's own files go with them once empty, as far up as its installation folder
// (that folder too): a removed product leaves no empty folder chain behind in the folder it was installed
// into. Folders outside the installation folder, and every folder that still holds something, stay.
void RemoveEmptiedFolders(const QStringList& files, const QString& installLocation, MsiRunReport& report)
{
    if (installLocation.isEmpty()) {
        return;
    }
    const QString top = QDir::cleanPath(QFileInfo(installLocation).absoluteFilePath());
    for (const QString& file : files) {
        QString folder = QDir::cleanPath(QFileInfo(file).absolutePath());
        while ((folder == top || IsBelow(folder, top)) && QFileInfo(folder).isDir() &&
               QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            if (!QDir().rmdir(folder)) {
                break;
            }
            report.Line(QStringLiteral("Removed folder: %1").arg(folder));
            if (folder == top) {
                break;
            }
            folder = QFileInfo(folder).absolutePath();
        }
    }
}

} // namespace

quint32 MsiProductRemoval::Remove(const QString& productCode, const QString& commandLine)
{
    MsiRunReport report;
    report.Line(QStringLiteral("=== Removal of product %1 started; command line: %2 ===")
                    .arg(productCode, commandLine));
    const std::optional<InstalledProduct> product = InstalledProducts::Find(productCode);
    if (!product) {
        return report.Line(
            QStringLiteral("Product %1 is not installed. Result: %2").arg(productCode).arg(UnknownProduct),
            UnknownProduct);
    }
    report.Start(product->name, product->productCode);
    report.Line(QStringLiteral("Custom actions of the package are not run."));
    report.BeginAction(QStringLiteral("RemoveFiles"), QStringLiteral("Removing files"),
                       QStringLiteral("File: [1], Directory: [2]"), product->files.size());
    bool complete = true;
    for (const QString& file : product->files) {
        const QFileInfo info(file);
        if (!info.exists() && !info.isSymLink()) {
            report.Line(QStringLiteral("File already absent: %1").arg(file));
            continue;
        }
        if (QFile::remove(file)) {
            report.ActionItem({info.fileName(), info.absolutePath()}, 1);
            report.Line(QStringLiteral("Removed file: %1").arg(file));
        } else {
            report.Fail(MsiRunReport::RemoveFileError, QStringLiteral("Failed to remove file: %1").arg(file));
            complete = false;
        }
    }
    RemoveEmptiedFolders(product->files, product->installLocation, report);
    quint32 result = Success;
    if (!complete || InstalledProducts::Unregister(product->productCode) != Registry::Status::Ok) {
        result = InstallFailure;
        report.Line(QStringLiteral("Removal of product %1 failed. Result: %2").arg(productCode).arg(result));
    } else {
        report.Line(
            QStringLiteral("Removal of product %1 completed. Result: %2").arg(productCode).arg(result));
    }
    return report.End(product->name, product->productCode, result);
}

} // namespace BramoInstaller::Platform
