#include "core/platform/MsiProductRemoval.h"

#include "core/platform/InstalledProducts.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace BramoInstaller::Platform {

namespace {

class VerboseLog
{
public:
    explicit VerboseLog(const QString& path) : file(path)
    {
        if (!path.isEmpty()) {
            file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        }
    }

    void Line(const QString& text)
    {
        if (file.isOpen()) {
            QTextStream(&file) << QDateTime::currentDateTime().toString(QStringLiteral("[hh:mm:ss:zzz] "))
                               << text << "\n";
        }
    }

private:
    QFile file;
};

} // namespace

quint32 MsiProductRemoval::Remove(const QString& productCode, const QString& commandLine,
                                  const QString& logPath)
{
    VerboseLog log(logPath);
    log.Line(QStringLiteral("=== Removal of product %1 started; command line: %2 ===")
                 .arg(productCode, commandLine));
    const std::optional<InstalledProduct> product = InstalledProducts::Find(productCode);
    if (!product) {
        log.Line(
            QStringLiteral("Product %1 is not installed. Result: %2").arg(productCode).arg(UnknownProduct));
        return UnknownProduct;
    }
    log.Line(QStringLiteral("Custom actions of the package are not run."));
    bool complete = true;
    for (const QString& file : product->files) {
        const QFileInfo info(file);
        if (!info.exists() && !info.isSymLink()) {
            log.Line(QStringLiteral("File already absent: %1").arg(file));
            continue;
        }
        if (QFile::remove(file)) {
            log.Line(QStringLiteral("Removed file: %1").arg(file));
        } else {
            log.Line(QStringLiteral("Failed to remove file: %1").arg(file));
            complete = false;
        }
    }
    if (!complete || InstalledProducts::Unregister(product->productCode) != Registry::Status::Ok) {
        log.Line(
            QStringLiteral("Removal of product %1 failed. Result: %2").arg(productCode).arg(InstallFailure));
        return InstallFailure;
    }
    log.Line(QStringLiteral("Removal of product %1 completed. Result: %2").arg(productCode).arg(Success));
    return Success;
}

} // namespace BramoInstaller::Platform
