#include "installer/frontend/InstallExecutorServiceMode.h"

#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/Manifest.h"
#include "core/strings/UserVisibleStringsBase.h"
#include "core/utils/Process.h"
#include "installer/engine/IInstaller.h"
#include "installer/engine/ProductListItem.h"
#include "installer/frontend/PackageLoadMessage.h"
#include "installer/models/ProductUIModel.h"

#include <QCoreApplication>

#include <algorithm>

namespace BramoInstaller::InstallClient {

namespace Names = Core::CommandLine::OptionNames;
using Core::UserVisibleStringsBase;

namespace {

// Listing a product as the console writer: the mode that only makes a product active to read it.
constexpr Core::InstallMode ListingMode = Core::InstallMode::ConsoleWriter;

void PrintKey(const char* key)
{
    Core::Utils::PrintToConsole(UserVisibleStringsBase::Translate(key), true);
}

void PrintTable(const QList<QStringList>& rows)
{
    Core::Utils::PrintTableToConsole(rows, QLatin1Char('='), true);
}

QString Flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QList<QStringList> ItemTable(const QList<ProductListItem>& items)
{
    QList<QStringList> rows{{QStringLiteral("ID"), QStringLiteral("Version"), QStringLiteral("Installed"),
                             QStringLiteral("Name")}};
    for (const ProductListItem& item : items) {
        rows.append({item.id, item.version.ToString(), Flag(item.installed), item.title});
    }
    return rows;
}

void WaitForEnter()
{
    Core::Utils::ConsoleWriter::Instance().WaitForEnter();
}

} // namespace

InstallExecutorServiceMode::InstallExecutorServiceMode(std::unique_ptr<Parser> parser, int argc, char** argv)
    : InstallExecutor(std::move(parser), argc, argv)
{
    skipElevation = true;
    if (QCoreApplication::instance() == nullptr) {
        application = std::make_unique<QCoreApplication>(argumentCount, argumentVector);
    }
}

int InstallExecutorServiceMode::Execute()
{
    if (installer == nullptr) {
        PrintKey("[SilentErrorDescriptionConfigurationManifests]");
        return 1;
    }
    if (parser->IsSet(Names::ShowBramoUlvenorConsent)) {
        Core::LogInfo(QStringLiteral("<Installer> >>> Show Ulvenor mode"));
        const QString text = installer->GetUlvenorConsentText();
        Core::LogInfo(QStringLiteral("Ulvenor text requested by user. Message provided: %1").arg(text));
        Core::Utils::PrintToConsole(text, false);
        return 0;
    }
    installer->SetConsoleMode(true);
    installer->SetServiceMode(true);
    // Lists can be read without administrator rights even where the manifest asks for them to install.
    const bool skipAdministratorCheck =
        skipElevation && installer->GetAdminRightsRequired() && !Core::Utils::IsUserAdmin();
    const int initialized = installer->Initialize(skipAdministratorCheck);
    if (initialized != 0) {
        PrintKey(initialized == 4 ? "[SilentErrorDescriptionAdminRights]"
                                  : "[SilentErrorDescriptionConfigurationManifests]");
        return initialized;
    }
    if (parser->IsSet(Names::PackagePath)) {
        const QString path = parser->GetValue(Names::PackagePath);
        Core::LogInfo(QStringLiteral("Package path is set. Loading package from '%1'").arg(path));
        try {
            installer->LoadPackage(path);
        } catch (const Core::CoreException&) {
            Core::Utils::PrintToConsole(PackageLoadMessage(path), true);
            return 1;
        }
    }
    if (parser->IsSet(Names::ListInstances)) {
        return ListInstances();
    }
    Core::LogInfo(QStringLiteral("Load installer cache"));
    installer->LoadInstallerCache();
    if (parser->IsSet(Names::ListProducts)) {
        return ListProducts();
    }
    return ListComponents();
}

int InstallExecutorServiceMode::ListInstances()
{
    Core::LogInfo(QStringLiteral("Get list of installer instances"));
    QStringList ids = installer->GetInstancesIds();
    PrintKey("[CLIListOfInstances]");
    std::sort(ids.begin(), ids.end(), [](const QString& left, const QString& right) {
        return QString::compare(left, right, Qt::CaseSensitive) < 0;
    });
    for (const QString& id : std::as_const(ids)) {
        Core::Utils::PrintToConsole(
            id.isEmpty() ? QStringLiteral("(%1)").arg(UserVisibleStringsBase::Translate("[CLIDefault]")) : id,
            true);
    }
    return 0;
}

int InstallExecutorServiceMode::ListProducts()
{
    const QList<ProductListItem> items = installer->GetProducts();
    if (items.isEmpty()) {
        PrintKey(parser->IsSet(Names::PackagePath) ? "[SilentMessageFailLoadPackages]"
                                                   : "[NoProductsInstalled]");
        return 1;
    }
    PrintTable(ItemTable(items));
    WaitForEnter();
    return 0;
}

int InstallExecutorServiceMode::ResolveProduct(QString& id, QString& version, QString& language)
{
    if (id.isEmpty()) {
        installer->GetActiveProductFromDownloadConfig(id, version, language);
    }
    if (id.isEmpty()) {
        const QList<std::shared_ptr<ProductUIModel>> installed = installer->GetInstalledProducts();
        if (installed.isEmpty()) {
            PrintKey("[ListComponentsErrorDescriptionProductIsNotSet]");
            return 3;
        }
        if (installed.size() > 1) {
            PrintKey("[ListComponentsErrorDescriptionProductIDIsNotSet]");
            QList<QStringList> rows{
                {QStringLiteral("ID"), QStringLiteral("Version"), QStringLiteral("Name")}};
            for (const std::shared_ptr<ProductUIModel>& product : installed) {
                rows.append(
                    {product->GetIndex().id, product->GetIndex().version.ToString(), product->GetName()});
            }
            PrintTable(rows);
            WaitForEnter();
            return 3;
        }
        id = installed.first()->GetIndex().id;
        Core::LogInfo(
            QStringLiteral("Single installed product has been found %1, continuing with it").arg(id));
    }
    if (version.isEmpty()) {
        QList<Core::Version> versions;
        for (const std::shared_ptr<ProductUIModel>& product : installer->GetInstalledProducts()) {
            if (product->GetIndex().id == id && !versions.contains(product->GetIndex().version)) {
                versions.append(product->GetIndex().version);
            }
        }
        if (versions.isEmpty()) {
            // The product is named, so naming it is no advice: it is simply not installed.
            Core::Utils::PrintToConsole(UserVisibleStringsBase::Translate(
                                            "[SilentErrorDescriptionActiveProductIsNotFound|ProductId[%1]]")
                                            .arg(id),
                                        true);
            return 3;
        }
        if (versions.size() > 1) {
            Core::Utils::PrintToConsole(
                UserVisibleStringsBase::Translate(
                    "[ListComponentsErrorDescriptionProductVersionIsNotSet|Reason[%1]]")
                    .arg(id),
                true);
            QList<QStringList> rows{{QStringLiteral("ID"), QStringLiteral("Version")}};
            for (const Core::Version& each : std::as_const(versions)) {
                rows.append({id, each.ToString()});
            }
            PrintTable(rows);
            WaitForEnter();
            return 3;
        }
        version = versions.first().ToString();
        Core::LogInfo(QStringLiteral("A unique version of the product has been found %1, continuing with it")
                          .arg(version));
    }
    // Products are found by their language too: the single installed product needs no language option.
    if (language.isEmpty()) {
        QStringList languages;
        for (const std::shared_ptr<ProductUIModel>& product : installer->GetInstalledProducts()) {
            const Index index = product->GetIndex();
            if (index.id == id && index.version.ToString() == version &&
                !languages.contains(index.language)) {
                languages.append(index.language);
            }
        }
        if (languages.size() == 1) {
            language = languages.first();
        }
    }
    return 0;
}

int InstallExecutorServiceMode::ListComponents()
{
    QString id = parser->IsSet(Names::ProductId) ? parser->GetValue(Names::ProductId) : QString();
    QString version = parser->IsSet(Names::ProductVer) ? parser->GetValue(Names::ProductVer) : QString();
    QString language = parser->IsSet(Names::ProductLang) ? parser->GetValue(Names::ProductLang) : QString();
    if (const int unresolved = ResolveProduct(id, version, language); unresolved != 0) {
        return unresolved;
    }
    Core::LogInfo(QStringLiteral("Setting active product."));
    const int result = installer->SetActiveProduct(id, version, language, ListingMode);
    const QString objectId = DataModel::Manifest::GenerateObjectId(id, version, language);
    if (result == 3) {
        Core::Utils::PrintToConsole(
            UserVisibleStringsBase::Translate("[SilentErrorDescriptionActiveProductIsNotFound|ProductId[%1]]")
                .arg(objectId),
            true);
        return 1;
    }
    if (result == 4) {
        Core::Utils::PrintToConsole(
            UserVisibleStringsBase::Translate(
                "[SilentErrorDescriptionActiveProductRequestedActionIsNotSupported|ProductId[%1]]")
                .arg(objectId),
            true);
        return 1;
    }
    const QList<ProductListItem> items = installer->GetComponentList();
    if (items.isEmpty()) {
        PrintKey("[SilentMessageFailLoadPackages]");
        return 1;
    }
    PrintTable(ItemTable(items));
    WaitForEnter();
    return 0;
}

} // namespace BramoInstaller::InstallClient
