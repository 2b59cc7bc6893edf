#include "core/platform/MsiProductRemoval.h"

#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiRunReport.h"

#include <QFile>
#include <QFileInfo>

namespace BramoInstaller::Platform {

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
