/*
 * Keeps the record of installed products in the registry store and builds such records from
 * packages. FromPackage only computes an InstalledProduct; Register writes it, spread over a
 * product key, an upgrade code entry and one entry per component. Lookups by product code first
 * find the hive through HiveOf, and the lists by upgrade or component code accept a product only
 * while its key exists in the same hive. The product key therefore decides whether a record
 * counts: it is written last and deleted first. Nothing is cached, so each call reads the store as
 * it stands.
 */
#include "core/platform/InstalledProducts.h"

#include "core/platform/MsiPackage.h"
#include "core/platform/SystemRoots.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace BramoInstaller::Platform {

// The other three keys are built from this one during static initialisation, which runs in the
// order of definition within a source file, so it has to stay first.
const QString InstalledProducts::InstallerKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer");
const QString InstalledProducts::ProductsKey = InstallerKey + QStringLiteral("\\Products");
const QString InstalledProducts::UpgradeCodesKey = InstallerKey + QStringLiteral("\\UpgradeCodes");
const QString InstalledProducts::ComponentsKey = InstallerKey + QStringLiteral("\\Components");

namespace {

// The order decides which record wins when a product is in both hives, and which products come
// first in the lists.
const RegistryHive SearchOrder[] = {RegistryHive::CurrentUser, RegistryHive::LocalMachine};

QString ProductKey(const QString& productCode)
{
    return InstalledProducts::ProductsKey + QLatin1Char('\\') + productCode;
}

QString UpgradeCodeKey(const QString& upgradeCode)
{
    return InstalledProducts::UpgradeCodesKey + QLatin1Char('\\') + upgradeCode;
}

QString ComponentKey(const QString& componentCode)
{
    return InstalledProducts::ComponentsKey + QLatin1Char('\\') + componentCode;
}

// Checking the form first keeps text with backslashes or other stray characters from being joined
// into a key path. A product recorded in both hives resolves to the user's, so lookups by product
// code don't reach the machine's record while that one exists.
std::optional<RegistryHive> HiveOf(const QString& productCode)
{
    if (!InstalledProducts::IsGuid(productCode)) {
        return std::nullopt;
    }
    for (RegistryHive hive : SearchOrder) {
        if (Registry::KeyExists(hive, ProductKey(productCode))) {
            return hive;
        }
    }
    return std::nullopt;
}

/// The product codes named by the values of a key in every hive, keeping only products still recorded
/// in that hive.
QStringList ProductsListedUnder(const QString& key)
{
    QStringList products;
    for (RegistryHive hive : SearchOrder) {
        for (const RegistryValue& value : Registry::ReadValues(hive, key)) {
            // An entry whose product key is missing in the same hive is skipped, such as one left
            // by a Register that stopped halfway. A product listed in both hives appears once, at
            // the user's position.
            if (Registry::KeyExists(hive, ProductKey(value.name)) &&
                !products.contains(value.name, Qt::CaseInsensitive)) {
                products.append(value.name);
            }
        }
    }
    return products;
}

/// A directory or file name from a package that stays inside its parent folder.
bool IsPlainName(const QString& name)
{
    // Empty text and "." pass here; the folder resolution in FromPackage takes both to mean the
    // parent itself.
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String("..");
}

} // namespace

bool InstalledProducts::IsGuid(const QString& code)
{
    static const QRegularExpression guid(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return guid.match(code).hasMatch();
}

Registry::Status InstalledProducts::Register(const InstalledProduct& product)
{
    // Every code is checked before the first write, so a malformed one is refused with the store,
    // and any earlier record, unchanged.
    if (!IsGuid(product.productCode) || (!product.upgradeCode.isEmpty() && !IsGuid(product.upgradeCode))) {
        return Registry::Status::InvalidArgument;
    }
    for (auto it = product.componentPaths.cbegin(); it != product.componentPaths.cend(); ++it) {
        if (!IsGuid(it.key())) {
            return Registry::Status::InvalidArgument;
        }
    }
    // A product installed again leaves no component or upgrade entry of its earlier record behind.
    if (Registry::KeyExists(product.hive, ProductKey(product.productCode))) {
        // The old record is read back from the store because its components may differ from the
        // new ones. If it had components A and B and the new one has only B, the entry under A
        // would otherwise go on naming this product.
        const Registry::Status status = RemoveRecord(ReadRecord(product.hive, product.productCode));
        if (status != Registry::Status::Ok) {
            return status;
        }
    }
    // The lookups go through the product key, so it is written last: a half-written record is never
    // found.
    for (auto it = product.componentPaths.cbegin(); it != product.componentPaths.cend(); ++it) {
        // Naming the value by product code lets several products share a component key, each with
        // its own path.
        const Registry::Status status = Registry::WriteValue(
            product.hive, ComponentKey(it.key()), RegistryValue::Text(product.productCode, it.value()));
        if (status != Registry::Status::Ok) {
            return status;
        }
    }
    if (!product.upgradeCode.isEmpty()) {
        // The value's name carries all the information here, so its data stays empty.
        const Registry::Status status =
            Registry::WriteValue(product.hive, UpgradeCodeKey(product.upgradeCode),
                                 RegistryValue::Text(product.productCode, QString()));
        if (status != Registry::Status::Ok) {
            return status;
        }
    }
    // The upgrade code is stored here as well as under its own key, because ReadRecord takes it
    // from here and RemoveRecord needs it to find the entry to delete.
    return Registry::WriteValues(
        product.hive, ProductKey(product.productCode),
        {RegistryValue::Text(QStringLiteral("ProductName"), product.name),
         RegistryValue::Text(QStringLiteral("VersionString"), product.version),
         RegistryValue::Text(QStringLiteral("InstallLocation"), product.installLocation),
         RegistryValue::Text(QStringLiteral("Publisher"), product.publisher),
         RegistryValue::Text(QStringLiteral("UpgradeCode"), product.upgradeCode),
         RegistryValue::Text(QStringLiteral("PackageCode"), product.packageCode),
         RegistryValue::Text(QStringLiteral("Language"), product.language),
         RegistryValue::Text(QStringLiteral("LocalPackage"), product.localPackage),
         {QStringLiteral("Files"), RegistryValueType::MultiString, product.files}});
}

// One call removes one record: for a product in both hives the user's goes first, and a second
// call would then reach the machine's.
Registry::Status InstalledProducts::Unregister(const QString& productCode)
{
    const std::optional<RegistryHive> hive = HiveOf(productCode);
    if (!hive) {
        // HiveOf gives nothing both for a malformed code and for a product not recorded, so the
        // form is tested again to tell the two apart.
        return IsGuid(productCode) ? Registry::Status::NotFound : Registry::Status::InvalidArgument;
    }
    return RemoveRecord(ReadRecord(*hive, productCode));
}

// The product has to come from ReadRecord, as it does in both callers, since only the components
// and upgrade code it carries are cleaned up.
Registry::Status InstalledProducts::RemoveRecord(const InstalledProduct& product)
{
    // Deleting the product key first makes the product unknown to lookups at once. If this fails,
    // the other entries are left untouched and the record stays whole; the returned status depends
    // on this step alone.
    const Registry::Status status = Registry::DeleteKey(product.hive, ProductKey(product.productCode));
    if (status != Registry::Status::Ok) {
        return status;
    }
    for (auto it = product.componentPaths.cbegin(); it != product.componentPaths.cend(); ++it) {
        Registry::DeleteValue(product.hive, ComponentKey(it.key()), product.productCode);
        // The component key goes only when its last client has gone. With products P and Q sharing
        // it, removing P leaves Q's value and the key in place.
        if (Registry::ReadValues(product.hive, ComponentKey(it.key())).isEmpty()) {
            Registry::DeleteKey(product.hive, ComponentKey(it.key()));
        }
    }
    if (!product.upgradeCode.isEmpty()) {
        Registry::DeleteValue(product.hive, UpgradeCodeKey(product.upgradeCode), product.productCode);
        // Other products with the same upgrade code keep the key alive in the same way.
        if (Registry::ReadValues(product.hive, UpgradeCodeKey(product.upgradeCode)).isEmpty()) {
            Registry::DeleteKey(product.hive, UpgradeCodeKey(product.upgradeCode));
        }
    }
    return Registry::Status::Ok;
}

namespace {

QString SourceListKey(const QString& productCode)
{
    return ProductKey(productCode) + QStringLiteral("\\SourceList");
}

const QString SourcesValue = QStringLiteral("Sources");

} // namespace

Registry::Status InstalledProducts::AddSource(const QString& productCode, const QString& source)
{
    const std::optional<RegistryHive> hive = HiveOf(productCode);
    if (!hive) {
        return IsGuid(productCode) ? Registry::Status::NotFound : Registry::Status::InvalidArgument;
    }
    if (source.isEmpty()) {
        return Registry::Status::InvalidArgument;
    }
    QStringList sources = Sources(productCode);
    // The comparison is by exact text, letter case included, as the sources are file paths. A
    // source already listed keeps its place in the order.
    if (!sources.contains(source)) {
        sources.append(source);
    }
    // Package name and last used source follow the latest call even when the list doesn't change.
    // Adding /a/x.msi, /b/y.msi and then /a/x.msi again leaves two sources, with x.msi as the
    // package name and /a/x.msi as the last used.
    return Registry::WriteValues(
        *hive, SourceListKey(productCode),
        {{SourcesValue, RegistryValueType::MultiString, sources},
         RegistryValue::Text(QStringLiteral("PackageName"), QFileInfo(source).fileName()),
         RegistryValue::Text(QStringLiteral("LastUsedSource"), source)});
}

QStringList InstalledProducts::Sources(const QString& productCode)
{
    const std::optional<RegistryHive> hive = HiveOf(productCode);
    if (!hive) {
        return {};
    }
    const std::optional<RegistryValue> value =
        Registry::ReadValue(*hive, SourceListKey(productCode), SourcesValue);
    return value ? value->data.toStringList() : QStringList();
}

std::optional<QString> InstalledProducts::SourceListProperty(const QString& productCode,
                                                             const QString& property)
{
    const std::optional<RegistryHive> hive = HiveOf(productCode);
    // The source list itself is a list and not a single text, so asking for it by name gives
    // nothing; Sources returns it.
    if (!hive || property.compare(SourcesValue, Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }
    const std::optional<RegistryValue> value =
        Registry::ReadValue(*hive, SourceListKey(productCode), property);
    if (!value) {
        return std::nullopt;
    }
    return value->data.toString();
}

std::optional<InstalledProduct> InstalledProducts::Find(const QString& productCode)
{
    const std::optional<RegistryHive> hive = HiveOf(productCode);
    if (!hive) {
        return std::nullopt;
    }
    return ReadRecord(*hive, productCode);
}

// The caller must already know that the product is in this hive: for a missing one the result is a
// record with only the hive and code filled in, not an error.
InstalledProduct InstalledProducts::ReadRecord(RegistryHive hive, const QString& productCode)
{
    InstalledProduct product;
    product.hive = hive;
    product.productCode = productCode;
    // Names are compared without regard to case, as the registry does; values not named here are
    // ignored.
    for (const RegistryValue& value : Registry::ReadValues(hive, ProductKey(productCode))) {
        const QString text = value.data.toString();
        if (value.name.compare(QLatin1String("ProductName"), Qt::CaseInsensitive) == 0) {
            product.name = text;
        } else if (value.name.compare(QLatin1String("VersionString"), Qt::CaseInsensitive) == 0) {
            product.version = text;
        } else if (value.name.compare(QLatin1String("InstallLocation"), Qt::CaseInsensitive) == 0) {
            product.installLocation = text;
        } else if (value.name.compare(QLatin1String("Publisher"), Qt::CaseInsensitive) == 0) {
            product.publisher = text;
        } else if (value.name.compare(QLatin1String("UpgradeCode"), Qt::CaseInsensitive) == 0) {
            product.upgradeCode = text;
        } else if (value.name.compare(QLatin1String("PackageCode"), Qt::CaseInsensitive) == 0) {
            product.packageCode = text;
        } else if (value.name.compare(QLatin1String("Language"), Qt::CaseInsensitive) == 0) {
            product.language = text;
        } else if (value.name.compare(QLatin1String("LocalPackage"), Qt::CaseInsensitive) == 0) {
            product.localPackage = text;
        } else if (value.name.compare(QLatin1String("Files"), Qt::CaseInsensitive) == 0) {
            product.files = value.data.toStringList();
        }
    }
    // The product key doesn't list its components, so every component key of the hive is searched
    // for a value named after the product. The cost grows with all components recorded there, not
    // just this product's.
    for (const QString& component : Registry::SubKeys(hive, ComponentsKey)) {
        const std::optional<RegistryValue> path =
            Registry::ReadValue(hive, ComponentKey(component), productCode);
        if (path) {
            product.componentPaths.insert(component, path->data.toString());
        }
    }
    return product;
}

std::optional<QString> InstalledProducts::Property(const QString& productCode, const QString& property,
                                                   bool* knownProduct)
{
    // The flag is written on every path and must not be null. It lets the caller tell an unknown
    // product (false) from a known one that lacks the property (true, with nothing returned).
    const std::optional<RegistryHive> hive = HiveOf(productCode);
    *knownProduct = hive.has_value();
    // The file list is the record's own bookkeeping, not a product property.
    if (!hive || property.compare(QLatin1String("Files"), Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }
    const std::optional<RegistryValue> value = Registry::ReadValue(*hive, ProductKey(productCode), property);
    if (!value) {
        return std::nullopt;
    }
    return value->data.toString();
}

QStringList InstalledProducts::AllProducts()
{
    QStringList products;
    for (RegistryHive hive : SearchOrder) {
        for (const QString& code : Registry::SubKeys(hive, ProductsKey)) {
            // A product recorded in both hives is listed once, among the user's.
            if (!products.contains(code, Qt::CaseInsensitive)) {
                products.append(code);
            }
        }
    }
    return products;
}

QStringList InstalledProducts::RelatedProducts(const QString& upgradeCode)
{
    return IsGuid(upgradeCode) ? ProductsListedUnder(UpgradeCodeKey(upgradeCode)) : QStringList();
}

QStringList InstalledProducts::ComponentClients(const QString& componentCode)
{
    return IsGuid(componentCode) ? ProductsListedUnder(ComponentKey(componentCode)) : QStringList();
}

std::optional<QString> InstalledProducts::ComponentPath(const QString& productCode,
                                                        const QString& componentCode)
{
    const std::optional<RegistryHive> hive = HiveOf(productCode);
    if (!hive || !IsGuid(componentCode)) {
        return std::nullopt;
    }
    // Only the hive that holds the product's record is asked, so a path under the same component
    // in the other hive is not used.
    const std::optional<RegistryValue> path =
        Registry::ReadValue(*hive, ComponentKey(componentCode), productCode);
    if (!path) {
        return std::nullopt;
    }
    return path->data.toString();
}

// Works in three steps that depend on each other: directories are resolved to folders, files are
// placed in their component's folder, and components then get their key path from those files.
// Nothing is written to the registry; the result is meant for Register.
InstalledProduct InstalledProducts::FromPackage(const MsiPackage& package, const QString& installLocation,
                                                RegistryHive hive)
{
    InstalledProduct product;
    product.hive = hive;
    product.productCode = package.ProductCode();
    product.upgradeCode = package.UpgradeCode();
    product.version = package.ProductVersion();
    product.name = package.ProductName();
    product.publisher = package.Property(QStringLiteral("Manufacturer"));
    product.language = package.Property(QStringLiteral("ProductLanguage"));
    product.packageCode = package.PackageCode();
    product.localPackage = package.Path();
    product.installLocation = installLocation;

    QMap<QString, MsiPackage::Directory> directories;
    for (const MsiPackage::Directory& directory : package.Directories()) {
        directories.insert(directory.id, directory);
    }
    // Results are remembered by directory id, empty ones included, so folders shared by many
    // components are resolved once and a broken chain isn't walked again.
    QMap<QString, QString> resolved;
    // A folder whose chain is broken, loops, or leaves its parent resolves to empty text.
    std::function<QString(const QString&, int)> resolve = [&](const QString& id, int depth) -> QString {
        if (resolved.contains(id)) {
            return resolved.value(id);
        }
        QString path;
        // The fixed names are tested before the Directory table, so a row of the table with one of
        // these ids doesn't change where it leads.
        if (id == QLatin1String("TARGETDIR")) {
            path = SystemRoots::Below(QString());
        } else if (!installLocation.isEmpty() &&
                   (id == QLatin1String("INSTALLDIR") || id == QLatin1String("APPLICATIONFOLDER"))) {
            // Without an install location these two ids are looked up in the table like any other
            // directory.
            path = QDir::cleanPath(installLocation);
        } else if (id == QLatin1String("ProgramFilesFolder") || id == QLatin1String("ProgramFiles64Folder")) {
            path = SystemRoots::Below(QStringLiteral("opt"));
        } else if (directories.contains(id) && depth < directories.size()) {
            // The depth limit ends loops: a chain without repeats visits each table row at most
            // once. With two rows A and B naming each other as parent, A is asked at depth 0, B at
            // 1 and A again at 2, which is no longer below the size 2, so all of them resolve to
            // empty text.
            const MsiPackage::Directory& directory = directories[id];
            const QString parent = resolve(directory.parent, depth + 1);
            const QString name = MsiPackage::LongName(directory.defaultDir);
            if (!parent.isEmpty() && IsPlainName(name)) {
                // An empty name or "." adds no level. Below /opt, the name "Tool" gives /opt/Tool,
                // while "." gives /opt.
                path = name.isEmpty() || name == QLatin1String(".") ? parent
                                                                    : QDir::cleanPath(parent + '/' + name);
            }
        }
        resolved.insert(id, path);
        return path;
    };

    QMap<QString, QString> componentFolders;
    for (const MsiPackage::Component& component : package.Components()) {
        componentFolders.insert(component.component, resolve(component.directory, 0));
    }
    QMap<QString, QString> filePaths;
    for (const MsiPackage::File& file : package.Files()) {
        const QString folder = componentFolders.value(file.component);
        // A file without a resolved folder, or whose name would lead out of it, is left out of
        // both the file list and the key paths. The list says what removal may delete, so no path
        // outside the intended folder should get in.
        if (!folder.isEmpty() && IsPlainName(file.fileName)) {
            filePaths.insert(file.file, folder + QLatin1Char('/') + file.fileName);
            product.files.append(folder + QLatin1Char('/') + file.fileName);
        }
    }
    // A second pass over the components is needed because their key paths refer to files by id,
    // and those are known only once all files have been placed.
    for (const MsiPackage::Component& component : package.Components()) {
        const QString folder = componentFolders.value(component.component);
        if (component.componentId.isEmpty() || folder.isEmpty()) {
            continue; // an unregistered component, or one whose folder does not resolve
        }
        // An empty key path, or one that names no placed file, finds nothing here, and the
        // component's folder is recorded instead. For a component in /opt/Tool whose key file is
        // tool.bin, the path is /opt/Tool/tool.bin; without a key file it is /opt/Tool.
        const QString keyPath = filePaths.value(component.keyPath);
        product.componentPaths.insert(component.componentId, keyPath.isEmpty() ? folder : keyPath);
    }
    return product;
}

} // namespace BramoInstaller::Platform
