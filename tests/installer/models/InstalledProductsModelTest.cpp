/*
 * Checks how installed products become dashboard cards. InstalledProductsModel loads the products
 * from the fake engine on Reset, and InstalledProductsFilterModel on top of it reduces them to one
 * version per product and orders them. Tests fill installer.installedProducts first, then call
 * Reset, and read the outcome through Cards or single roles.
 */
#include "installer/models/InstalledProductsModel.h"
#include "core/manifest/reader/DisplayReader.h"
#include "core/manifest/reader/LinkResourceReader.h"
#include "installer/models/InstalledProductsFilterModel.h"
#include "installer/models/ProductUIModel.h"
#include "tests/installer/frontend/FakeInstaller.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using namespace BramoInstaller::InstallClient::UI;
using TestSupport::ReadJsonText;

namespace {

Index Key(const char* id, const char* version, const char* language = "en-us")
{
    return {QString::fromLatin1(id), Core::Version(QString::fromLatin1(version)),
            QString::fromLatin1(language)};
}

// Uses the full version text as the display version and derives the install folder from the id:
// "p" gives "/opt/p", which the update test expects back. There are no components and no variables
// manager.
std::shared_ptr<ProductUIModel> Installed(const Index& index, const QString& name,
                                          const QList<DataModel::LinkResource>& links = {})
{
    return std::make_shared<ProductUIModel>(index, name, index.version.ToString(), QString(), 100, QString(),
                                            QStringLiteral("/opt/") + index.id, QString(), links,
                                            QList<std::shared_ptr<ComponentUIModel>>(), nullptr);
}

class InstalledProductsTest : public ::testing::Test
{
protected:
    FakeInstaller installer;
    InstalledProductsModel model;
    InstalledProductsFilterModel filter;
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester filterTester{&filter, QAbstractItemModelTester::FailureReportingMode::Fatal};
    TestSupport::LogCapture log;

    // The testers already exist here, so they also watch the filter receive its source.
    void SetUp() override { filter.setSourceModel(&model); }

    // One "name version" text per visible card, in the filter's order. The version comes from the
    // product's index, so the text tells which of several installed versions the card stands for.
    QStringList Cards() const
    {
        QStringList cards;
        for (int row = 0; row < filter.rowCount(); ++row) {
            const auto* product =
                filter.index(row, 0).data(InstalledProductsModel::ProductDataRole).value<ProductUIModel*>();
            cards << product->GetName() + QLatin1Char(' ') + product->GetIndex().version.ToString();
        }
        return cards;
    }
};

} // namespace

TEST_F(InstalledProductsTest, OneCardPerProductAtItsHighestVersionUntilAnotherIsChosen)
{
    // The two versions of p are kept apart by q, which shows that grouping doesn't depend on
    // neighbouring rows. The card shows 2.0 and its VersionsRole lists both.
    installer.installedProducts = {Installed(Key("p", "1.0"), "P"), Installed(Key("q", "3.0"), "Q"),
                                   Installed(Key("p", "2.0"), "P")};
    model.Reset(&installer);
    EXPECT_EQ(Cards(), QStringList({"P 2.0", "Q 3.0"}));
    EXPECT_EQ(filter.property("installedProductsCount").toInt(), 2);
    EXPECT_EQ(filter.index(0, 0).data(InstalledProductsModel::VersionsRole).toStringList(),
              QStringList({"1.0", "2.0"}));
    EXPECT_EQ(filter.index(1, 0).data(InstalledProductsModel::VersionsRole).toStringList(),
              QStringList({"3.0"}));

    // The row is the filter's, not the source model's: 0 is the card of P.
    EXPECT_TRUE(filter.SetVersion(0, QStringLiteral("1.0")));
    EXPECT_EQ(Cards(), QStringList({"P 1.0", "Q 3.0"}));
    EXPECT_EQ(filter.GetInstalledProductsCount(), 2);

    // A text that matches no version hides the card until the next reload.
    QSignalSpy count(&filter, &InstalledProductsFilterModel::installedProductsCountChanged);
    // The call succeeds even though nothing matches 9.9; what makes it fail, at the end of this
    // test, is a row that doesn't exist.
    EXPECT_TRUE(filter.SetVersion(0, QStringLiteral("9.9")));
    EXPECT_EQ(Cards(), QStringList({"Q 3.0"}));
    EXPECT_GE(count.count(), 1);
    // A reload forgets the chosen version, so P returns at its highest one, 2.0, and not at the
    // 1.0 chosen earlier.
    model.Reset(&installer);
    EXPECT_EQ(Cards(), QStringList({"P 2.0", "Q 3.0"}));
    EXPECT_FALSE(filter.SetVersion(5, QStringLiteral("1.0")));
}

TEST_F(InstalledProductsTest, CardsSortByCaseSensitiveNameWithTheLastInstalledFirst)
{
    // Capital letters sort before small ones by character code, M (77), Z (90), a (97), so "alpha"
    // comes last. The two identical entries for m both keep their card: the same version listed
    // twice is not merged.
    installer.installedProducts = {Installed(Key("a", "1.0"), "alpha"), Installed(Key("z", "1.0"), "Zeta"),
                                   Installed(Key("m", "1.0"), "Mid"), Installed(Key("m", "1.0"), "Mid")};
    model.Reset(&installer);
    EXPECT_EQ(Cards(), QStringList({"Mid 1.0", "Mid 1.0", "Zeta 1.0", "alpha 1.0"}));
    // Puts the product ahead of the name order. Unlike a chosen version, this survives the next
    // Reset.
    filter.SetMostRecentlyInstalled(Key("a", "1.0"));
    EXPECT_EQ(Cards().first(), "alpha 1.0");
    model.Reset(&installer);
    EXPECT_EQ(Cards().first(), "alpha 1.0");
    EXPECT_TRUE(filter.flags(filter.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

TEST_F(InstalledProductsTest, LinksBecomeTokensAndHostileTitlesStayText)
{
    // Goes through the real manifest reader, so the links are built as they are from a manifest.
    const auto link = [](const char* json) {
        return ReadJsonText(json, &DataModel::DeserializeLinkResource);
    };
    installer.installedProducts = {Installed(
        Key("p", "1.0"), "P",
        {link(R"({"id": "docs", "title": "User guide", "url": "https://127.0.0.1/guide"})"),
         link(R"({"id": "x", "title": "<img src=x onerror=alert(1)>", "url": "https://127.0.0.1/x"})")})};
    model.Reset(&installer);
    const auto tokens =
        model.index(0).data(InstalledProductsModel::ProductLinksRole).value<QList<QObject*>>();
    // The tokens come in title order, not in input order: "<" sorts before "U", so the second link
    // is token 0. Its title must arrive unchanged as text.
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[0]->property("UserText").toString(), "<img src=x onerror=alert(1)>");
    EXPECT_EQ(tokens[1]->property("UserText").toString(), "User guide");
    EXPECT_EQ(tokens[1]->property("Url").toString(), "https://127.0.0.1/guide");
}

TEST_F(InstalledProductsTest, UpdatesAttachToTheExactIndexOnly)
{
    installer.installedProducts = {Installed(Key("p", "1.0"), "P"), Installed(Key("q", "1.0"), "Q")};
    model.Reset(&installer);
    const DataModel::Display update = ReadJsonText(
        R"({"icons": [{"base64": "iVBORw0KGgo="}],
            "localized": [{"language": "en-us", "title": "P Next", "version": "2.0"}]})",
        &DataModel::DeserializeDisplay);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The second key differs from the installed q only in its language, de-de against en-us. It
    // must match nothing, which is why a single dataChanged is expected.
    model.SetUpdates({{Key("p", "1.0"), update}, {Key("q", "1.0", "de-de"), update}});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>({InstalledProductsModel::UpdateInfoRole}));

    const auto* info = model.index(0).data(InstalledProductsModel::UpdateInfoRole).value<ProductUIModel*>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetName(), "P Next");
    EXPECT_EQ(info->GetVersion(), "2.0");
    EXPECT_EQ(info->GetIcon(), "iVBORw0KGgo=");
    // The update's display carries no folder, so this value can only come from the installed
    // product the update belongs to.
    EXPECT_EQ(info->GetProductInstallDir(), "/opt/p");
    EXPECT_EQ(model.index(1).data(InstalledProductsModel::UpdateInfoRole).value<ProductUIModel*>(), nullptr);

    // An empty map changes no row here, so the count stays at 1.
    model.SetUpdates({});
    EXPECT_EQ(changed.count(), 1);
    // The lookup works only if the map type is registered under exactly this text, without the
    // outer namespaces.
    EXPECT_TRUE(QMetaType::fromName("QMap<Index,DataModel::Display>").isValid());
}
