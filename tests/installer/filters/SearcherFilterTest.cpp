/*
 * Checks that SearcherFilter gives the components of a graph their DisplayName and DisplayVersion
 * and makes the manifests' searchers available as variables. A test builds a product graph, runs
 * the filter and then reads the variables through Value or Resolve. Reading is part of what is
 * tested: a searcher may do its work, and log its trouble, only when its variable is first used,
 * and it keeps the answer until the filter runs again.
 */
#include "installer/filters/SearcherFilter.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/filters/DefaultSelectionFilter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace BramoInstaller;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;
using TestSupport::LogCapture;
using TestSupport::ProductGraphFixture;

namespace {

QString Value(ComponentNode* node, const QString& name)
{
    return node->metaVariables->GetValue(name, false).toString();
}

// Replaces the bracketed names in the text by their values. It uses EXPECT_TRUE because the ASSERT
// macros of GoogleTest return without a value and cannot stand in a function that returns a
// QString.
QString Resolve(ComponentNode* node, const QString& text)
{
    bool ok = false;
    const QString resolved = node->metaVariables->ResolveAllNames(text, ok);
    EXPECT_TRUE(ok) << text.toStdString();
    return resolved;
}

TEST(SearcherFilter, DisplayNameAndVersionComeFromTheLocalizedTextOrTheManifestHeader)
{
    ProductGraphFixture product;
    ComponentNode* root = product.AddProduct(
        "product",
        ComponentFolders::Dependencies({ComponentFolders::Dependency("plain", "[2.5]", "required")}) +
            R"(,"display":{"localized":[{"language":"en-us","title":"Bramo Studio","version":"2026 R1"}]})");
    // Has no display section, so both values fall back to the manifest header: the id as the name
    // and 2.5 as the version.
    product.Add("plain", "2.5");
    product.Build(root);

    InstallClient::SearcherFilter filter(&product.graph, nullptr);
    EXPECT_EQ(filter.GetName(), "SearcherFilter");
    filter.Execute();

    EXPECT_EQ(Value(root, "DisplayName"), "Bramo Studio");
    EXPECT_EQ(Value(root, "DisplayVersion"), "2026 R1");
    EXPECT_EQ(Value(product.Node("plain", "2.5"), "DisplayName"), "plain");
    EXPECT_EQ(Value(product.Node("plain", "2.5"), "DisplayVersion"), "2.5");
}

TEST(SearcherFilter, ASearchedVariableOfTheManifestShowsInTheDisplayNameAndIsSearchedAnewAfterEachRun)
{
    ProductGraphFixture product;
    const QString editions = product.Directory() + "/editions";
    ASSERT_TRUE(QDir().mkpath(editions + "/Community"));
    ComponentNode* root = product.AddProduct(
        "product",
        QString(R"("display":{"localized":[{"language":"en-us","title":"Studio from [edition]"}]},)"
                R"("searchers":[{"id":"edition","fileName":"%1/*"}])")
            .arg(editions));
    product.Build(root);
    InstallClient::SearcherFilter filter(&product.graph, nullptr);

    filter.Execute();
    EXPECT_EQ(Resolve(root, "[DisplayName]"), "Studio from " + editions + "/Community");

    ASSERT_TRUE(QDir(editions).rename("Community", "Professional"));
    // The folder has already been renamed here, yet the former answer stands, because the first
    // read stored it. Only the next Execute makes the searcher look again.
    EXPECT_EQ(Resolve(root, "[DisplayName]"), "Studio from " + editions + "/Community");
    filter.Execute();
    EXPECT_EQ(Resolve(root, "[DisplayName]"), "Studio from " + editions + "/Professional");
}

TEST(SearcherFilter, TheGraphSearcherAnswersFromTheProductsOwnGraph)
{
    ProductGraphFixture product;
    ComponentNode* root = product.AddProduct(
        "product",
        ComponentFolders::Dependencies({ComponentFolders::Dependency("app", "[1.0]", "required"),
                                        ComponentFolders::Dependency("extra", "[1.0]", "optional", "true")}));
    product.Add("app", "1.0",
                R"x("searchers":[{"id":"extraChosen","graphUpName":"extra","graphUpVersion":"[1.0,2.0)"}])x");
    product.Add("extra");
    product.Build(root);

    // The order is the normal one: searchers are set up first and the selection is made
    // afterwards. The values are read after both, so _IsSelected reflects the finished selection.
    InstallClient::SearcherFilter(&product.graph, nullptr).Execute();
    InstallClient::DefaultSelectionFilter(&product.graph).Execute();

    ComponentNode* app = product.Node("app");
    // The three answers are independent: extra is in the graph within the version range and is
    // enabled, but as an optional child it is not part of the default selection.
    EXPECT_EQ(Value(app, "extraChosen"), "true");
    EXPECT_EQ(Value(app, "extraChosen_IsSelected"), "false");
    EXPECT_EQ(Value(app, "extraChosen_IsEnabled"), "true");
}

TEST(SearcherFilter, WithoutADatabaseADatabaseSearcherReportsAtItsFirstUse)
{
    ProductGraphFixture product;
    ComponentNode* root =
        product.AddProduct("product", R"("searchers":[{"id":"runtimeDir","upName":"bramo.runtime"}])");
    product.Build(root);
    InstallClient::SearcherFilter(&product.graph, nullptr).Execute();
    // Opened only after the filter has run, so the message found below must come from reading the
    // variable and not from the set-up.
    LogCapture log;

    EXPECT_EQ(Value(root, "runtimeDir"), "false");
    EXPECT_TRUE(log.Contains("pointer to dataBase is nullptr"));
}

TEST(SearcherFilter, ChildrenArePreparedBeforeTheirParentsAndASharedChildOnce)
{
    ProductGraphFixture product;
    ComponentNode* root = product.AddProduct(
        "product", ComponentFolders::Dependencies({ComponentFolders::Dependency("a", "[1.0]", "required"),
                                                   ComponentFolders::Dependency("b", "[1.0]", "optional")}));
    const QString shared =
        ComponentFolders::Dependencies({ComponentFolders::Dependency("shared", "[1.0]", "required")});
    product.Add("a", "1.0", shared);
    product.Add("b", "1.0", shared);
    product.Add("shared");
    product.Build(root);
    LogCapture log;

    InstallClient::SearcherFilter(&product.graph, nullptr).Execute();

    QStringList prepared;
    for (const QString& message : log.Messages()) {
        const QString prefix = "<MetaVariablesManager> Setting value '";
        if (message.startsWith(prefix) && message.endsWith("' for variable 'DisplayName'")) {
            // Cuts the value out of the log line: what follows the prefix is "shared' for variable
            // 'DisplayName'", and the part before the first quote is "shared".
            prepared.append(message.mid(prefix.size()).section('\'', 0, 0));
        }
    }
    // shared comes first although a and b both lead to it, and it appears once. Because children
    // precede their parents, the product is last.
    EXPECT_EQ(prepared, (QStringList{"shared", "a", "b", "product"}));
}

TEST(SearcherFilter, NoGraphOrNoRootIsNoError)
{
    // Neither a product is added nor Build called, so the second call receives a graph that has no
    // root.
    ProductGraphFixture product;
    InstallClient::SearcherFilter(nullptr, nullptr).Execute();
    InstallClient::SearcherFilter(&product.graph, nullptr).Execute();
}

} // namespace
