/*
 * Checks what ProductUIModel and ComponentUIModel hand to the pages and the command line: ordered
 * links, local files resolved through variables, version texts, sizes and dependencies. Inputs are
 * mostly parsed from small JSON texts by the manifest readers, and Product supplies the fixed
 * remaining arguments. The last test covers lifetime, with a QML engine holding a model that C++
 * owns.
 */
#include "installer/models/ProductUIModel.h"
#include "core/manifest/reader/DisplayReader.h"
#include "core/manifest/reader/LinkResourceReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/models/ComponentUIModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"

#include <gtest/gtest.h>

#include <QJSEngine>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using TestSupport::ReadJsonText;

namespace {

DataModel::LinkResource Link(const QString& json)
{
    return ReadJsonText(json, &DataModel::DeserializeLinkResource);
}

// The full version differs from the "2024.1" that Product passes as display version, so a test can
// see which of the two GetVersion returns.
const Index studio{QStringLiteral("studio"), Core::Version(QStringLiteral("2024.1.0.512")),
                   QStringLiteral("en-us")};

// The manager is passed as a bare pointer. Tests that use one declare it before the product, so
// the product is destroyed first; null is used where no link has a local file to resolve.
std::unique_ptr<ProductUIModel> Product(const QList<DataModel::LinkResource>& links,
                                        const QString& installDir, MetaVariables::MetaVariablesManager* vars)
{
    return std::make_unique<ProductUIModel>(
        studio, QStringLiteral("Studio"), QStringLiteral("2024.1"),
        QStringLiteral("file:///icons/studio.png"), 150, QStringLiteral("An editor."), installDir,
        QStringLiteral("Included"), links, QList<std::shared_ptr<ComponentUIModel>>(), vars);
}

// The titles are deliberately out of order, and the getting-started link sits in the middle, so
// both sorting and setting it apart show in the results.
const QList<DataModel::LinkResource> threeLinks = {
    Link(R"({"id": "docs", "title": "Documentation", "url": "https://127.0.0.1/docs"})"),
    Link(R"({"id": "gettingstarted", "title": "Start", "url": "https://127.0.0.1/start",
             "fileName": "[InstallDir]/doc/start.html"})"),
    Link(R"({"id": "forum", "title": "Community", "url": "https://127.0.0.1/forum"})"),
};

// The argument replaces %1 inside the JSON text as it is, so it must not contain quotes or
// backslashes. An empty one gives an empty title, which the fallback test needs.
DataModel::Display ComponentDisplay(const QString& whatsIncluded)
{
    return ReadJsonText(QStringLiteral(R"({"localized": [{"language": "en-us", "title": "Compiler",
        "version": "5.2", "description": "<b>Fast</b> compiler", "whatsIncludedTitle": "%1"}]})")
                            .arg(whatsIncluded),
                        &DataModel::DeserializeDisplay);
}

} // namespace

TEST(ProductUIModel, LinksAreOrderedByTitleAndTheGettingStartedLinkIsKeptApart)
{
    MetaVariables::MetaVariablesManager vars;
    const auto product = Product(threeLinks, QStringLiteral("/opt/studio"), &vars);

    EXPECT_EQ(product->GetCliLinks(),
              QStringList({"Community: https://127.0.0.1/forum", "Documentation: https://127.0.0.1/docs"}));
    EXPECT_EQ(product->GetHtmlLinks(), QStringList({"<a href=\"https://127.0.0.1/forum\">Community</a>",
                                                    "<a href=\"https://127.0.0.1/docs\">Documentation</a>"}));
    // The getting-started link is found by its id, but the others by their title: "Documentation"
    // has a result and its id "docs" has none.
    EXPECT_EQ(product->GetRemoteLinkById("gettingstarted"), QUrl("https://127.0.0.1/start"));
    EXPECT_EQ(product->GetRemoteLinkById("Documentation"), QUrl("https://127.0.0.1/docs"));
    EXPECT_TRUE(product->GetRemoteLinkById("docs").isEmpty());
    EXPECT_EQ(product->GetGetStartedLink(), QUrl("https://127.0.0.1/start"));
    // [InstallDir] is replaced by the product's own folder, "/opt/studio", and the path then
    // becomes a file URL.
    EXPECT_EQ(product->GetLocalGetStartedLink(), QUrl::fromLocalFile("/opt/studio/doc/start.html"));
}

TEST(ProductUIModel, ResolvingTheLocalLinkLeavesTheEnginesEnvironmentAlone)
{
    MetaVariables::MetaVariablesManager vars;
    // The manager already holds another value under the name the link uses. The product's folder
    // must win while resolving, and "/engine/own" must still be there afterwards.
    vars.SetValue(QStringLiteral("InstallDir"), QStringLiteral("/engine/own"));
    const auto product = Product(threeLinks, QStringLiteral("/opt/studio"), &vars);

    EXPECT_EQ(product->GetLocalGetStartedLink(), QUrl::fromLocalFile("/opt/studio/doc/start.html"));
    EXPECT_EQ(vars.GetValue(QStringLiteral("InstallDir"), true).toString(), "/engine/own");
}

TEST(ProductUIModel, AnEmptyRemoteLinkFallsBackToTheLocalFileAndAnEmptyInstallDirIsLogged)
{
    TestSupport::LogCapture log;
    MetaVariables::MetaVariablesManager vars;
    vars.SetValue(QStringLiteral("Docs"), QStringLiteral("/usr/share/doc"));
    // The remote address is empty, so the file name has to supply the link. It needs only [Docs],
    // and so resolves even though the empty install folder is logged.
    const auto product = Product(
        {Link(R"({"id": "gettingstarted", "title": "Start", "url": "", "fileName": "[Docs]/start.html"})")},
        QString(), &vars);

    EXPECT_EQ(product->GetGetStartedLink(), QUrl::fromLocalFile("/usr/share/doc/start.html"));
    EXPECT_TRUE(log.Contains("<GetLocalGetStartedLink> can't set 'InstallDir' due to empty variable"));

    // With neither an address nor a file name there is nothing to fall back to, and the result is
    // an empty URL even without a manager.
    const auto bare =
        Product({Link(R"({"id": "gettingstarted", "title": "Start", "url": ""})")}, QString(), nullptr);
    EXPECT_TRUE(bare->GetGetStartedLink().isEmpty());
}

TEST(ProductUIModel, VersionIsTheFullTextOnceSeveralVersionsAreInstalled)
{
    const auto product = Product({}, QString(), nullptr);
    EXPECT_EQ(product->GetVersion(), "2024.1");
    // With several versions installed the short text could be the same for two of them, so the
    // full one from the index takes over.
    product->SetMultipleVersionsInstalled(true);
    EXPECT_EQ(product->GetVersion(), "2024.1.0.512");
}

TEST(ProductUIModel, ParameterlessModelIsEmpty)
{
    // Without arguments there are no links, no update and no manager, and the getters must still
    // answer; the icon scale starts at 100.
    ProductUIModel product;
    EXPECT_EQ(product.GetIconScaleFactor(), 100);
    EXPECT_TRUE(product.GetCliLinks().isEmpty());
    EXPECT_TRUE(product.GetGetStartedLink().isEmpty());
    EXPECT_EQ(product.GetUpdateInfo(), nullptr);
    product.SetUpdateInfo(std::make_shared<ProductUIModel>());
    EXPECT_NE(product.GetUpdateInfo(), nullptr);
}

TEST(ComponentUIModel, TextsComeFromTheCurrentLanguageAndTheTitleFallsBackToTheName)
{
    const Index index{QStringLiteral("compiler"), Core::Version(QStringLiteral("5.2.1")), QString()};
    ComponentUIModel withTitle(index, ComponentDisplay(QStringLiteral("Compiler tools")), true);
    ComponentUIModel withoutTitle(index, ComponentDisplay(QString()), false);

    EXPECT_EQ(withTitle.GetName(), "Compiler");
    // The shown version comes from the display, "5.2", while StringIndex is built from the index
    // and says 5.2.1.
    EXPECT_EQ(withTitle.GetVersion(), "5.2");
    EXPECT_EQ(withTitle.GetHtmlDescription(), "<b>Fast</b> compiler");
    EXPECT_EQ(withTitle.GetWhatsIncludedTitle(), "Compiler tools");
    EXPECT_EQ(withoutTitle.GetWhatsIncludedTitle(), "Compiler");
    EXPECT_TRUE(withTitle.IsMutuallyExclusive());
    EXPECT_EQ(withTitle.StringIndex(), "compiler,v=5.2.1");
    // The two differ in title and in the exclusivity flag but share an index, so equality rests on
    // the index alone.
    EXPECT_TRUE(withTitle == withoutTitle);

    // Only the language is new here. It adds an "l=" part to the string form and is enough to make
    // the components unequal.
    ComponentUIModel localized(
        {QStringLiteral("compiler"), Core::Version(QStringLiteral("5.2.1")), QStringLiteral("de-de")},
        ComponentDisplay(QString()), false);
    EXPECT_EQ(localized.StringIndex(), "compiler,v=5.2.1,l=de-de");
    EXPECT_FALSE(localized == withTitle);
}

TEST(ComponentUIModel, SizesAreFormattedAndDependenciesSortedByType)
{
    TestSupport::LogCapture log;
    ComponentUIModel component;
    EXPECT_EQ(component.GetInclusiveInstalledSize(), "0 Bytes");
    // The download size comes first, the installed size second. Units step by 1024: 1536 bytes are
    // 1.5 KB and 2048 are 2 KB, without a trailing ".0".
    component.SetInclusiveSizes(1536, 2048);
    EXPECT_EQ(component.GetInclusiveDownloadedSize(), "1.5 KB");
    EXPECT_EQ(component.GetInclusiveInstalledSize(), "2 KB");
    // What a card shows: both shares that deselecting it takes off the totals, the download alone for an
    // offline package.
    EXPECT_EQ(component.GetInclusiveSizeText(false), "2 KB + 1.5 KB");
    EXPECT_EQ(component.GetInclusiveSizeText(true), "1.5 KB");
    // A share of zero is dropped together with the plus sign instead of showing as "0 Bytes".
    component.SetInclusiveSizes(0, 2048);
    EXPECT_EQ(component.GetInclusiveSizeText(false), "2 KB");
    component.SetInclusiveSizes(1536, 2048);

    const auto a = std::make_shared<ComponentUIModel>();
    const auto b = std::make_shared<ComponentUIModel>();
    // Types 0, 1 and 2 each have a list of their own, so b can stand in two of them. Type 3 is
    // unknown: the call logs an error and stores nothing.
    component.AddDependency(a, 1);
    component.AddDependency(b, 0);
    component.AddDependency(b, 2);
    component.AddDependency(a, 3);
    EXPECT_EQ(component.GetDependencies(1), QList<std::shared_ptr<ComponentUIModel>>({a}));
    EXPECT_EQ(component.GetDependencies(0), QList<std::shared_ptr<ComponentUIModel>>({b}));
    EXPECT_EQ(component.GetDependencies(2), QList<std::shared_ptr<ComponentUIModel>>({b}));
    EXPECT_TRUE(component.GetDependencies(3).isEmpty());
    EXPECT_TRUE(log.LeveledMessages().contains("ERROR : Unknown dependency type 3"));
}

TEST(ProductUIModel, QmlDroppingItsReferenceDoesNotDeleteTheModel)
{
    auto product = std::make_shared<ProductUIModel>();
    // Turns null when the object is deleted, so it can tell afterwards whether QML destroyed the
    // model, without keeping it alive itself.
    QPointer<ProductUIModel> watch(product.get());
    {
        // The inner scope destroys the engine before the final check, so a deletion during its
        // shutdown would be noticed as well.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("product"), product.get());
        QQmlComponent component(&engine);
        // The var property makes the script side hold a reference to the model, which the reset
        // below then drops.
        component.setData("import QtQml\nQtObject { property var held: product }", QUrl());
        std::unique_ptr<QObject> object(component.create());
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        EXPECT_EQ(QJSEngine::objectOwnership(product.get()), QJSEngine::CppOwnership);
        object.reset();
        // Forces the collection now that nothing in QML refers to the model; ownership by C++ is
        // what must keep it alive.
        engine.collectGarbage();
    }
    EXPECT_FALSE(watch.isNull());
}
