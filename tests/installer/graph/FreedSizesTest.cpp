#include "installer/graph/FreedSizes.h"
#include "installer/graph/Selection.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;

namespace {

// A product graph: each component with the ids it requires (the product's entry is "product", whose
// components are recommended, as a user may untick them, and which also has "other", so that it keeps a
// child whatever goes); the nodes selected but the unselected ones, each
// with its own installation size a distinct power of two and a download size of ten times that.
struct FreedCase
{
    const char* name;
    QMap<QString, QStringList> required;
    QStringList unselected;
    QString deselected;
    QStringList goesAlong;
};

void PrintTo(const FreedCase& c, std::ostream* os)
{
    *os << c.name;
}

class FreedSizesTest : public ::testing::TestWithParam<FreedCase>
{
protected:
    static QString Members(const QStringList& ids, const char* type = "required")
    {
        QStringList entries;
        for (const QString& id : ids) {
            entries.append(ComponentFolders::Dependency(id, "[1.0]", type));
        }
        return ComponentFolders::Dependencies(entries);
    }

    TestSupport::ProductGraphFixture product;
};

TEST_P(FreedSizesTest, AComponentFreesWhatItsDeselectionDeselects)
{
    const FreedCase& c = GetParam();
    ComponentNode* root = product.AddProduct(
        "product", Members(c.required.value("product") + QStringList{"other"}, "recommended"));
    product.Add("other", "1.0");
    for (auto it = c.required.cbegin(); it != c.required.cend(); ++it) {
        if (it.key() != QLatin1String("product")) {
            product.Add(it.key(), "1.0", Members(it.value()));
        }
    }
    product.Build(root);
    qint64 bit = 1;
    product.pool.ForEach([&](ComponentNode* node) {
        node->selectionState =
            c.unselected.contains(node->GetIndex().id) ? ComponentData::NotSelected : ComponentData::Selected;
        node->installationSizeOwn = bit;
        node->downloadSize = 10 * bit;
        bit *= 2;
    });
    ComponentNode* node = product.Node(c.deselected);
    ASSERT_NE(node, nullptr);
    QMap<QString, qint64> sizeOf;
    product.pool.ForEach(
        [&](ComponentNode* each) { sizeOf[each->GetIndex().id] = each->installationSizeOwn; });

    const InstallClient::FreedSizes freed = InstallClient::SizesFreedWith(node);

    // The selection's own deselection decides what goes; the freed sizes are exactly those nodes' sizes.
    QMap<QString, bool> before;
    product.pool.ForEach([&](ComponentNode* each) {
        before[each->GetIndex().id] = each->selectionState == ComponentData::Selected;
    });
    InstallClient::DeselectNode(&product.graph, node, nullptr);
    qint64 gone = 0;
    product.pool.ForEach([&](ComponentNode* each) {
        if (before.value(each->GetIndex().id) && each->selectionState != ComponentData::Selected) {
            gone += sizeOf.value(each->GetIndex().id);
        }
    });
    EXPECT_EQ(freed.installationSize, gone);
    qint64 expected = sizeOf.value(c.deselected);
    for (const QString& id : c.goesAlong) {
        expected += sizeOf.value(id);
    }
    EXPECT_EQ(freed.installationSize, expected);
    EXPECT_EQ(freed.downloadSize, 10 * freed.installationSize);
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, FreedSizesTest,
    ::testing::Values(
        // docs needs tool, which the product needs as well: tool stays.
        FreedCase{"ASharedChildStays",
                  {{"product", {"docs", "tool"}}, {"docs", {"tool"}}, {"tool", {}}},
                  {},
                  "docs",
                  {}},
        // themes alone needs art: art goes with it, and so does art's own child.
        FreedCase{"AChildOnlyItNeedsGoesWithItDownTheChain",
                  {{"product", {"themes"}}, {"themes", {"art"}}, {"art", {"icons"}}, {"icons", {}}},
                  {},
                  "themes",
                  {"art", "icons"}},
        // Two children of the component share a grandchild: it goes once both have gone.
        FreedCase{"AGrandchildOfTwoOfItsChildrenGoesOnce",
                  {{"product", {"suite"}},
                   {"suite", {"left", "right"}},
                   {"left", {"base"}},
                   {"right", {"base"}},
                   {"base", {}}},
                  {},
                  "suite",
                  {"left", "right", "base"}},
        // An unselected child adds nothing.
        FreedCase{"AnUnselectedChildAddsNothing",
                  {{"product", {"app"}}, {"app", {"extra"}}, {"extra", {}}},
                  {"extra"},
                  "app",
                  {}}),
    [](const ::testing::TestParamInfo<FreedCase>& info) { return info.param.name; });

} // namespace
