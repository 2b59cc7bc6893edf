/*
 * Finds an installed product through Windows Installer and turns it into a variable value. Execute
 * asks FindProducts for one match and reads its install location. FindProducts uses the first
 * criterion that is set, in the order product code, upgrade code, component codes; the others are
 * then ignored. The two FindBy methods walk the installer's product lists and may throw, which
 * FindProducts turns into an empty result.
 */
#include "core/metavariables/MsiDatabaseSearcher.h"

#include "core/log/Log.h"
#include "core/platform/WindowsInstaller.h"
#include "core/utils/CInstaller.h"
#include "core/version/Version.h"

#include <QMap>

namespace BramoInstaller::MetaVariables {

namespace {

const QString SearcherName = QStringLiteral("MsiDatabaseSearcher");

Core::Utils::MsiString Wide(const QString& text)
{
    return text.toStdU16String();
}

QString Narrow(const Core::Utils::MsiString& text)
{
    return QString::fromStdU16String(text);
}

} // namespace

MsiDatabaseSearcher::MsiDatabaseSearcher(MetaVariablesManager* environment, const QStringList& ids,
                                         const QString& productCode, const QString& upgradeCode,
                                         const QStringList& componentCodes, const QString& installPath,
                                         const Core::VersionRange& productVersion)
    : ISearcher(environment, SearcherName), productCode(productCode), upgradeCode(upgradeCode),
      installPath(installPath), productVersion(productVersion), componentCodes(componentCodes)
{
    AddVariableIds(ids, false);
}

QHash<QString, QVariant> MsiDatabaseSearcher::Execute(const QString& name)
{
    Core::LogInfo(QStringLiteral("<MetaVariablesManager> Searcher '%1' is called for var '%2'")
                      .arg(SearcherName, name));
    // False is a defined value, so "not found" is cached like a real answer. A search that failed
    // with an exception ends the same way, because FindProducts then gives an empty list.
    QHash<QString, QVariant> result{{name, false}};
    const QStringList products = FindProducts(false);
    if (products.isEmpty()) {
        Core::LogInfo(QStringLiteral("<MetaVariablesManager> The Product is not found!"));
        return result;
    }
    Core::LogInfo(
        QStringLiteral("<MetaVariablesManager> The Product with GUID %1 was found!").arg(products.first()));
    const QString location =
        Narrow(Core::Utils::CInstaller().ProductInfo(Wide(products.first()), u"InstallLocation"));
    if (!location.isEmpty()) {
        result.insert(name, location);
    } else {
        Core::LogWarning(
            QStringLiteral("<MetaVariablesManager> Product doesn't contain the information about "
                           "InstallDir, that's why value is set as Product GUID!"));
        // The product code replaces the false set above, so a caller can still tell that the
        // product is installed.
        result.insert(name, products.first());
    }
    return result;
}

QStringList MsiDatabaseSearcher::FindProducts(bool findAll) const
{
    // Set before any product is opened, so that Windows Installer shows no windows of its own
    // during the search.
    Platform::WindowsInstaller::SetInternalUI(Platform::WindowsInstaller::UiLevelNone, nullptr);
    try {
        if (!productCode.isEmpty()) {
            Core::LogInfo(QStringLiteral("<MetaVariablesManager> Product search by product code '%1'")
                              .arg(productCode));
            // Opening the product is the test of whether it is installed; the session is not needed.
            const bool installed = Core::Utils::CInstaller().OpenProduct(Wide(productCode)).MsiHandle() != 0;
            // A single code can match only one product, so findAll makes no difference here.
            return installed ? QStringList{productCode} : QStringList();
        }
        if (!upgradeCode.isEmpty()) {
            return FindByUpgradeCode(findAll);
        }
        if (!componentCodes.isEmpty()) {
            return FindByComponentCodes(findAll);
        }
        // With no criterion set, nothing is searched and no product is found.
        return {};
    } catch (...) {
        Core::LogError(
            QStringLiteral("<MetaVariablesManager> Error occurred while getting data about MSI package"));
        return {};
    }
}

// Walks the products related to the upgrade code and keeps those whose version lies in the range.
QStringList MsiDatabaseSearcher::FindByUpgradeCode(bool findAll) const
{
    const bool anyVersion = productVersion.IsMatchAnyVersion();
    Core::LogInfo(
        QStringLiteral("<MetaVariablesManager> Product search by upgrade code '%1'%2")
            .arg(upgradeCode,
                 anyVersion ? QString() : QStringLiteral(" and version %1").arg(productVersion.ToString())));
    const Core::Utils::CInstaller installer;
    QStringList products;
    for (const Core::Utils::MsiString& related : installer.RelatedProducts(Wide(upgradeCode))) {
        // Without a version limit the version text is never read, so a product whose version would
        // not parse is still found.
        bool taken = anyVersion;
        if (!anyVersion) {
            // A version text that does not parse throws and ends the whole search.
            const Core::Version version(Narrow(installer.ProductInfo(related, u"VersionString")));
            taken = productVersion.MatchRange(version);
        }
        if (taken) {
            products.append(Narrow(related));
            if (!findAll) {
                break;
            }
        }
    }
    return products;
}

// Counts, per product, how many of the wanted components it has, and takes a product when the
// count reaches their number. Example: components A and B, with A used by P and Q, and B used by Q
// and R. After A the counts are P=1 and Q=1; B raises Q to 2, which matches, while R is skipped
// because it was not counted for A.
QStringList MsiDatabaseSearcher::FindByComponentCodes(bool findAll) const
{
    Core::LogInfo(
        QStringLiteral("<MetaVariablesManager> Product search by component codes %1%2")
            .arg(componentCodes.join(QLatin1Char(',')),
                 installPath.isEmpty() ? QString() : QStringLiteral(" and path '%1'").arg(installPath)));
    const Core::Utils::CInstaller installer;
    const int needed = componentCodes.size();
    QMap<QString, int> counts;
    QStringList products;
    for (const QString& component : componentCodes) {
        for (const Core::Utils::MsiString& client : installer.ComponentClients(Wide(component))) {
            const QString product = Narrow(client);
            // A client for which the installer gives no component path does not count as having
            // the component.
            if (installer.ComponentPath(client, Wide(component)).empty()) {
                continue;
            }
            if (component == componentCodes.first()) {
                // Starts a product at 0, or keeps the count it already has; the increment below
                // then counts this component.
                counts.insert(product, counts.value(product, 0));
            } else if (!counts.contains(product)) {
                continue; // only products owning the first component are followed
            }
            // With a single component code the first increment already reaches 1, so each counted
            // client matches at once.
            if (++counts[product] != needed) {
                continue;
            }
            if (!installPath.isEmpty()) {
                const QString location = Narrow(installer.ProductInfo(client, u"InstallLocation"));
                // A plain, case-sensitive text comparison: the recorded location has to contain
                // installPath exactly as written.
                if (location.contains(installPath)) {
                    return {product};
                }
                continue;
            }
            products.append(product);
            if (!findAll) {
                break;
            }
        }
    }
    return products;
}

} // namespace BramoInstaller::MetaVariables
