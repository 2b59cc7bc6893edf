// The active product, the one every later request of the front end refers to, and the lists of products
// and installation instances the front end offers.

#include "installer/engine/Installer.h"

#include "core/instances/LocationInstances.h"
#include "core/log/Log.h"
#include "core/manifest/DownloadConfigurationManifest.h"
#include "core/manifest/Manifest.h"
#include "installer/models/ProductUIModel.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"

namespace BramoInstaller::InstallClient {

namespace {

// Shared opening of the two refusal messages below; the caller appends the reason. The three-text
// form of arg fills all places in one pass, so a percent sign inside an id or version is not taken
// for a place marker.
QString ProductText(const QString& id, const QString& version, const QString& language)
{
    return QStringLiteral("Product with id: '%1', version: '%2', language: '%3'").arg(id, version, language);
}

void LogNotFound(const QString& id, const QString& version, const QString& language)
{
    Core::LogError(QStringLiteral("Failed to find product with id: '%1', version: '%2', language: '%3' in "
                                  "products pool.")
                       .arg(id, version, language));
}

} // namespace

// A null result covers three cases that callers cannot tell apart: no pool yet, an empty version,
// and no match in the pool. Both public overloads of SetActiveProduct turn it into code 3.
Product* Installer::FindProduct(const QString& id, const QString& version, const QString& language) const
{
    // Every product has a version: without one nothing is found, rather than a malformed version refused.
    if (!productsPool || version.isEmpty()) {
        return nullptr;
    }
    return productsPool->Find(id, Core::Version(version), language);
}

// Products are compared by index, not by address: another object with the same index leaves the
// stored pointer as it is and sends no signal. A null argument counts as a change even when
// nothing is active.
void Installer::SetActiveProduct(Product* product)
{
    // The two null tests must stay in front, since the last operand dereferences both pointers.
    const bool change =
        activeProduct == nullptr || product == nullptr || !(product->GetIndex() == activeProduct->GetIndex());
    if (!change) {
        return;
    }
    // Stored before the signal below, so that a slot reading the active product gets the new one.
    activeProduct = product;
    const QString name =
        product == nullptr ? QStringLiteral("null")
                           : DataModel::Manifest::GenerateObjectId(
                                 product->GetId(), product->GetVersion().ToString(), product->GetLanguage());
    Core::LogInfo(QStringLiteral("Active product is set to '%1'").arg(name));
    Q_EMIT currentProductChanged();
}

// Returns 0 on success, 1 when Install meets an installed product, 2 when a mode that needs an
// installation finds none, 3 when the product is not found and 4 for any other mode. All checks
// come before the first change, so a non-zero code leaves mode and active product alone. Repair
// for a product that is not installed, for example, logs an error and returns 2.
int Installer::SetActiveProduct(const QString& id, const QString& version, const QString& language,
                                Core::InstallMode requestedMode)
{
    Product* product = FindProduct(id, version, language);
    if (product == nullptr) {
        LogNotFound(id, version, language);
        return 3;
    }
    const int modeNumber = static_cast<int>(requestedMode);
    switch (requestedMode) {
    case Core::InstallMode::Install:
        if (product->IsInstalled()) {
            Core::LogError(
                ProductText(id, version, language) +
                QStringLiteral(" is already installed, can't proceed to '%1' mode.").arg(modeNumber));
            return 1;
        }
        break;
    case Core::InstallMode::Modify:
    case Core::InstallMode::Repair:
    case Core::InstallMode::Remove:
    case Core::InstallMode::Update:
        if (!product->IsInstalled()) {
            Core::LogError(ProductText(id, version, language) +
                           QStringLiteral(" is not installed, can't proceed '%1' mode.").arg(modeNumber));
            return 2;
        }
        break;
    // These two modes accept a product whether it is installed or not.
    case Core::InstallMode::Download:
    case Core::InstallMode::ConsoleWriter:
        break;
    default:
        Core::LogWarning(QStringLiteral("Mode %1 is not supported yet.").arg(modeNumber));
        return 4;
    }
    // The mode goes first, so that slots of currentProductChanged run after the mode request.
    SetMode(requestedMode);
    SetActiveProduct(product);
    return 0;
}

// Derives the mode from the product's state. Unlike the overload above, code 1 does change
// something here: the mode becomes None while the previous active product stays. Code 3 changes
// neither.
int Installer::SetActiveProduct(const QString& id, const QString& version, const QString& language)
{
    Product* product = FindProduct(id, version, language);
    if (product == nullptr) {
        LogNotFound(id, version, language);
        return 3;
    }
    if (product->IsInstalled()) {
        SetMode(Core::InstallMode::None);
        Core::LogWarning(QStringLiteral("Not setting product with id: '%1', version: '%2', language: '%3' as "
                                        "active because it is already installed.")
                             .arg(id, version, language));
        return 1;
    }
    SetMode(Core::InstallMode::Install);
    SetActiveProduct(product);
    Core::LogInfo(QStringLiteral("Active product is not installed. Setting mode to Install."));
    return 0;
}

void Installer::ResetActiveProduct()
{
    SetActiveProduct(static_cast<Product*>(nullptr));
}

// A null model clears the active product but leaves the mode as it is. With a model that is
// refused, the previously active product remains.
void Installer::SetActiveProductByModel(ProductUIModel* model, Core::InstallMode requestedMode)
{
    if (model == nullptr) {
        ResetActiveProduct();
        return;
    }
    // The answer is in the log; the front end follows the engine's signals.
    const Index index = model->GetIndex();
    SetActiveProduct(index.id, index.version.ToString(), index.language, requestedMode);
}

// The arguments are written only when a package carries a download configuration; otherwise they
// keep the caller's values. If several carry one, the last package visited decides.
void Installer::GetActiveProductFromDownloadConfig(QString& id, QString& version, QString& language)
{
    if (!packagesPool) {
        return;
    }
    packagesPool->ForEach([&](Package* package) {
        const DataModel::DownloadConfigurationManifest* configuration =
            package->GetDownloadConfigurationManifest();
        // Ends the visit of this package only; ForEach goes on with the next.
        if (configuration == nullptr) {
            return;
        }
        const DataModel::StartupProduct startup = configuration->GetStartupProduct();
        id = startup.GetId();
        version = startup.GetVersion().ToString();
        language = startup.GetLanguage();
    });
}

QList<ProductListItem> Installer::GetProducts()
{
    QList<ProductListItem> items;
    if (!productsPool) {
        return items;
    }
    productsPool->ForEach([&items](Product* product) {
        ProductListItem item;
        item.id = product->GetId();
        item.version = product->GetVersion();
        item.language = product->GetLanguage();
        // A product without a manifest is still listed, with its title left at the default.
        if (product->GetManifest() != nullptr) {
            item.title = product->GetManifest()->GetDisplay().GetCurrentLocalizedResource().GetTitle();
        }
        item.installed = product->IsInstalled();
        items.append(item);
    });
    return items;
}

// Without location instances the list is empty, which looks the same as having no instances.
QStringList Installer::GetInstancesIds()
{
    QStringList ids;
    if (locationInstances) {
        locationInstances->ForEachInstance(
            [&ids](Core::Utils::BaseInstance* instance) { ids.append(instance->GetId()); });
    }
    return ids;
}

} // namespace BramoInstaller::InstallClient
