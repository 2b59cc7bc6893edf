#include "installer/engine/StatisticsComponentIds.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;
using TestSupport::ProductGraphFixture;

namespace {

QString Members(const QString& statisticsId, const QStringList& requires)
{
    QStringList members;
    if (!statisticsId.isEmpty()) {
        members.append(QStringLiteral(R"("statistics":{"id":"%1"})").arg(statisticsId));
    }
    if (!requires.isEmpty()) {
        QStringList entries;
        for (const QString& id : requires) {
            entries.append(ComponentFolders::Dependency(id, "[1.0]", "required", "false"));
        }
        members.append(ComponentFolders::Dependencies(entries));
    }
    return members.join(QLatin1Char(','));
}

// product -> (app, docs); app -> lib; docs -> lib; tools has no statistics id.
class StatisticsComponentIdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = product.AddProduct("product", Members("product-stat", {"app", "docs", "tools"}));
        product.Add("app", "1.0", Members("app-stat", {"lib"}));
        product.Add("docs", "1.0", Members("docs-stat", {"lib"}));
        product.Add("lib", "1.0", Members("lib-stat", {}));
        product.Add("tools", "1.0", Members({}, {}));
        graph = product.Build(root);
    }

    ComponentNode* Node(const char* id) const { return product.Node(id); }

    ProductGraphFixture product;
    ComponentNode* root = nullptr;
    InstallClient::ComponentGraph* graph = nullptr;
};

TEST_F(StatisticsComponentIdsTest, EachModeListsTheComponentsItConcernsChildrenFirstAndEachOnce)
{
    for (const char* id : {"product", "app", "lib", "tools"}) {
        Node(id)->selectionState = ComponentData::Selected;
    }
    Node("docs")->installState = ComponentData::Installed;

    const QStringList selected{"lib-stat", "app-stat", "product-stat"};
    struct Case
    {
        Core::InstallMode mode;
        QStringList expected;
    };
    const Case cases[] = {
        {Core::InstallMode::Install, selected},
        {Core::InstallMode::Repair, selected},
        {Core::InstallMode::Remove, selected},
        {Core::InstallMode::Download, selected},
        {Core::InstallMode::Modify, {"lib-stat", "app-stat", "docs-stat", "product-stat"}},
        {Core::InstallMode::Update, {"lib-stat", "app-stat", "docs-stat", "product-stat"}},
        {Core::InstallMode::None, {}},
        {Core::InstallMode::ConsoleWriter, {}},
    };
    for (const Case& entry : cases) {
        // Repeated walks must see the same graph: the walk leaves no marks behind.
        EXPECT_EQ(InstallClient::CollectStatisticsComponentIds(graph, entry.mode), entry.expected)
            << static_cast<int>(entry.mode);
    }
}

TEST_F(StatisticsComponentIdsTest, NoGraphOrRootGivesNoComponents)
{
    EXPECT_TRUE(InstallClient::CollectStatisticsComponentIds(nullptr, Core::InstallMode::Update).isEmpty());
    InstallClient::ComponentGraph empty;
    EXPECT_TRUE(InstallClient::CollectStatisticsComponentIds(&empty, Core::InstallMode::Update).isEmpty());
}

} // namespace
