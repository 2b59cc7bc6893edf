#pragma once

#include "core/platform/Registry.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace BramoInstaller::Platform {

class MsiPackage;

/// One Windows Installer product recorded as installed.
struct InstalledProduct
{
    QString productCode;
    QString upgradeCode;
    /// The product version as text ("VersionString").
    QString version;
    QString name;
    QString publisher;
    QString installLocation;
    QString packageCode;
    QString language;
    /// The package file the product was installed from.
    QString localPackage;
    /// Component code -> the installed path of the component's key file (or folder).
    QMap<QString, QString> componentPaths;
    /// Every file installed, so that removal deletes exactly these.
    QStringList files;
    /// Where the record is kept: the machine hive for per-machine products, else the user's hive.
    RegistryHive hive = RegistryHive::LocalMachine;
};

/// The registry of installed Windows Installer products, kept in the registry store. Codes are braced
/// GUIDs and compare without regard to letter case, as registry names do. Layout, below
/// "SOFTWARE\Microsoft\Windows\CurrentVersion\Installer" of the product's hive:
/// - "Products\{product}": the product's properties as values ("ProductName", "VersionString",
///   "InstallLocation", "Publisher", "UpgradeCode", "PackageCode", "Language", "LocalPackage", "Files");
/// - "UpgradeCodes\{upgrade}": one value per product sharing the upgrade code, named by its product code;
/// - "Components\{component}": one value per client product, named by its product code, holding the path.
/// - "Products\{product}\SourceList": "PackageName", "LastUsedSource" and, as "Sources", the package
///   files the product can be installed from again (files here, where Windows lists their folders).
/// The user's hive is consulted before the machine's.
class InstalledProducts
{
public:
    static const QString InstallerKey;
    static const QString ProductsKey;
    static const QString UpgradeCodesKey;
    static const QString ComponentsKey;

    static bool IsGuid(const QString& code);

    /// Records the product, replacing an earlier record of the same product code in that hive.
    static Registry::Status Register(const InstalledProduct& product);
    /// Removes the product's record from the hive that holds it.
    static Registry::Status Unregister(const QString& productCode);

    static std::optional<InstalledProduct> Find(const QString& productCode);
    /// A property of an installed product as a text, or nothing for an unknown product or property.
    static std::optional<QString> Property(const QString& productCode, const QString& property,
                                           bool* knownProduct);
    /// Every installed product, the user's first, each in the order it was recorded.
    static QStringList AllProducts();
    /// The installed products sharing the upgrade code, in the order they were recorded (user's first).
    static QStringList RelatedProducts(const QString& upgradeCode);
    /// The installed products using the component, in the order they were recorded (user's first).
    static QStringList ComponentClients(const QString& componentCode);
    /// The path of the component in the product, or nothing when the product does not use it.
    static std::optional<QString> ComponentPath(const QString& productCode, const QString& componentCode);

    /// Adds the package file to the product's sources (a source already listed is not added twice) and makes
    /// it the last used source.
    static Registry::Status AddSource(const QString& productCode, const QString& source);
    /// The product's sources in the order they were added; empty for an unknown product.
    static QStringList Sources(const QString& productCode);
    /// A value of the product's source list; nothing for an unknown product or value.
    static std::optional<QString> SourceListProperty(const QString& productCode, const QString& property);

    /// The record of the package installed into installLocation: its properties, and each component's key
    /// path resolved through the Directory table (the directory "INSTALLDIR" or "APPLICATIONFOLDER" is
    /// installLocation, the standard program-files folders are <root>/opt, TARGETDIR is the root).
    static InstalledProduct FromPackage(const MsiPackage& package, const QString& installLocation,
                                        RegistryHive hive);

private:
    static InstalledProduct ReadRecord(RegistryHive hive, const QString& productCode);
    static Registry::Status RemoveRecord(const InstalledProduct& product);
};

} // namespace BramoInstaller::Platform
