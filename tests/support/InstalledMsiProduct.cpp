/*
 * Builds a package, reads it back, writes a placeholder for each file it lists and registers the
 * product. The record comes from the opened package, so the files on disk and the registration
 * follow the same list.
 */
#include "tests/support/InstalledMsiProduct.h"

#include "core/platform/InstalledProducts.h"
#include "core/platform/MsiPackage.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

QStringList PutInstalledMsiProduct(const QString& folder, const MsiTestProduct& product)
{
    // The file is named after the product code without its braces: "{ABC}" gives "ABC.msi".
    const QString path =
        BuildMsi(folder,
                 QString(product.productCode).remove(QLatin1Char('{')).remove(QLatin1Char('}')) +
                     QStringLiteral(".msi"),
                 product);
    const auto opened = Platform::MsiPackage::Open(path);
    EXPECT_TRUE(opened) << path.toStdString();
    // EXPECT_TRUE records the failure but carries on, so this return is what keeps an empty result
    // from being dereferenced below.
    if (!opened) {
        return {};
    }
    const Platform::InstalledProduct record =
        Platform::InstalledProducts::FromPackage(*opened, QString(), Platform::RegistryHive::LocalMachine);
    for (const QString& file : record.files) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        WriteFile(file, "installed\n");
    }
    const bool registered = Platform::InstalledProducts::Register(record) == Platform::Registry::Status::Ok;
    EXPECT_TRUE(registered) << product.productCode.toStdString();
    return registered ? record.files : QStringList();
}

} // namespace BramoInstaller::TestSupport
