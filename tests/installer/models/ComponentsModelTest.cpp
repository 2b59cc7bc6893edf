/*
 * Checks a ComponentsModel and the two filter models stacked on it against a FakeInstaller whose
 * sets the tests edit directly. State flows one way: a test changes the fake, Select calls
 * OnSelectionChanged, the model reads the engine's states again and the filters follow its
 * signals. Changing the fake alone therefore proves nothing about the model until it is told. The
 * later tests hand the selection filter an operation list and then report started operations, from
 * which it derives positions, marks and places in the run. Item model testers watch the three
 * models throughout.
 */
#include "installer/models/ComponentsModel.h"
#include "installer/models/ComponentUIModel.h"
#include "installer/models/ComponentsLevelFilterModel.h"
#include "installer/models/ComponentsSelectionFilterModel.h"
#include "tests/installer/frontend/FakeInstaller.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using namespace BramoInstaller::InstallClient::UI;

namespace {

// The language stays empty, so the object id has only two parts: Component("a") gives "a,v=1.0",
// the form the operation lists and log checks below rely on.
Index Component(const char* id)
{
    return {QString::fromLatin1(id), Core::Version(QStringLiteral("1.0")), QString()};
}

QStringList Names(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) {
        names << model.index(row, 0).data(ComponentsModel::NameRole).toString();
    }
    return names;
}

// Components a, b, c and d at the top level, e a required child of a; a is installed here.
class ComponentsModelTest : public ::testing::Test
{
protected:
    // The model keeps a pointer to this fake, so the fake is declared first and destroyed after
    // it.
    FakeInstaller installer;
    ComponentsModel model{&installer};
    ComponentsLevelFilterModel topLevel;
    ComponentsSelectionFilterModel selection;
    QList<std::shared_ptr<ComponentUIModel>> rows;
    TestSupport::LogCapture log;
    // Fatal mode ends the test program as soon as a model breaks the item model contract. The
    // testers are declared after the models they watch, so they are destroyed before them.
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester topLevelTester{&topLevel, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester selectionTester{&selection,
                                             QAbstractItemModelTester::FailureReportingMode::Fatal};

    // The order matters at the end: the engine's sets are filled and the filters attached before
    // Reset, so the reset reads complete states and reaches the filters and their testers as a
    // signal.
    void SetUp() override
    {
        for (const char* id : {"a", "b", "c", "d", "e"}) {
            installer.components << Component(id);
            auto component = std::make_shared<ComponentUIModel>();
            component = std::make_shared<ComponentUIModel>(Component(id), Display(id), false);
            rows << component;
        }
        // Type 1 is the required kind: the roles test finds e again under a's
        // RequiredDependenciesRole.
        rows[0]->AddDependency(rows[4], 1);
        // e is left out on purpose, which gives the tests a component that can be selected and
        // still must not appear in either filter.
        for (const char* id : {"a", "b", "c", "d"}) {
            installer.otherTopLevel.insert(Component(id).ObjectId());
        }
        installer.installedComponents.insert(Component("a").ObjectId());
        topLevel.setSourceModel(&model);
        selection.setSourceModel(&model);
        model.Reset(rows);
    }

    // Components get a default-constructed display whatever the id, so rows must be told apart by
    // index id and not by name.
    static DataModel::Display Display(const char* id)
    {
        Q_UNUSED(id);
        return DataModel::Display();
    }

    // Replaces the whole selection instead of adding to it. The notification also makes the model
    // pick up other engine states changed since the last call, such as disabledComponents, so
    // tests edit those sets first and call this afterwards.
    void Select(const QStringList& ids)
    {
        installer.selectedComponents.clear();
        for (const QString& id : ids) {
            installer.selectedComponents.insert(Component(id.toLatin1()).ObjectId());
        }
        model.OnSelectionChanged();
    }

    // Gives the ids in the filter's current row order, so the result shows sorting as well as
    // filtering. It goes through ComponentRole because the displays carry no names.
    QStringList Selected() const
    {
        QStringList ids;
        for (int row = 0; row < selection.rowCount(); ++row) {
            ids << selection.index(row, 0)
                       .data(ComponentsModel::ComponentRole)
                       .value<ComponentUIModel*>()
                       ->GetIndex()
                       .id;
        }
        return ids;
    }
};

} // namespace

TEST_F(ComponentsModelTest, RolesAnswerFromTheCacheWithoutAskingTheEngine)
{
    Select({"a", "c"});
    // Taken after Select, which is allowed to query the engine. The equal count at the end shows
    // that the role reads in between caused no further query.
    const int queries = installer.componentStateQueries;
    const QModelIndex a = model.index(0);
    EXPECT_TRUE(a.data(ComponentsModel::IsSelectedRole).toBool());
    EXPECT_TRUE(a.data(ComponentsModel::IsInstalledRole).toBool());
    EXPECT_FALSE(a.data(ComponentsModel::IsDisabledRole).toBool());
    EXPECT_TRUE(a.data(ComponentsModel::IsTopLevelRole).toBool());
    EXPECT_FALSE(a.data(ComponentsModel::IsTopLevelByRequiredRole).toBool());
    // The list holds plain QObject pointers, so this compares identity: it must be the very object
    // in rows[4], not an equal one.
    EXPECT_EQ(a.data(ComponentsModel::RequiredDependenciesRole).value<QList<QObject*>>(),
              QList<QObject*>({rows[4].get()}));
    EXPECT_TRUE(a.data(ComponentsModel::RecommendedDependenciesRole).value<QList<QObject*>>().isEmpty());
    EXPECT_EQ(a.data(ComponentsModel::InstalledSizeRole).toString(), "0 Bytes");
    EXPECT_EQ(model.index(1).data(ComponentsModel::IsSelectedRole).toBool(), false);
    EXPECT_EQ(installer.componentStateQueries, queries);
}

TEST_F(ComponentsModelTest, OutOfRangeRowsAndUnknownRolesAreInvalid)
{
    // Rows -1 and 5 lie just outside the five rows, on either side. The loop covers roles 256 to
    // 466, since Qt::UserRole is 256.
    for (int role = Qt::UserRole; role <= Qt::UserRole + 210; ++role) {
        EXPECT_FALSE(model.data(model.index(-1), role).isValid()) << role;
        EXPECT_FALSE(model.data(model.index(5), role).isValid()) << role;
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        // These two numbers are gaps between the model's roles, so even an existing row must
        // answer them with an invalid value.
        EXPECT_FALSE(model.index(row).data(Qt::UserRole + 2).isValid());
        EXPECT_FALSE(model.index(row).data(Qt::UserRole + 15).isValid());
    }
    EXPECT_EQ(model.roleNames().value(ComponentsModel::WhatsIncludedTitleRole),
              "ComponentWhatsIncludedTitle");
}

TEST_F(ComponentsModelTest, WritingIsRefusedWithTheRoleInTheLog)
{
    // Without a role setData uses Qt::EditRole, which is 2, hence "role 2" in the log.
    // IsSelectedRole is 263, that is Qt::UserRole + 7.
    EXPECT_FALSE(model.setData(model.index(0), true));
    EXPECT_FALSE(model.setData(model.index(0), true, ComponentsModel::IsSelectedRole));
    EXPECT_TRUE(
        log.LeveledMessages().contains("ERROR : Logic error: Data is set through ComponentsModel (role 2)"));
    EXPECT_TRUE(log.Contains("Logic error: Data is set through ComponentsModel (role 263)"));
}

TEST_F(ComponentsModelTest, LookupsByIndexAndByObject)
{
    EXPECT_EQ(model.FindComponent(Component("c")), rows[2].get());
    EXPECT_EQ(model.IndexOf(rows[3].get()), 3);
    // twin is a separate object with the same index as row 1 but another exclusivity flag. Finding
    // it at 1 shows that IndexOf compares indexes, not addresses.
    ComponentUIModel twin(Component("b"), DataModel::Display(), true);
    EXPECT_EQ(model.IndexOf(&twin), 1);
    EXPECT_EQ(model.IndexOf(nullptr), -1);
    EXPECT_EQ(model.GetComponent(9), nullptr);

    // A failed lookup returns null and leaves a warning. The text there joins id, version and
    // language with plain commas, unlike the "v=" form of object ids.
    ComponentsModel empty(&installer);
    EXPECT_EQ(empty.FindComponent(
                  {QStringLiteral("x"), Core::Version(QStringLiteral("2.1")), QStringLiteral("de-de")}),
              nullptr);
    EXPECT_TRUE(
        log.LeveledMessages().contains("WARNING : Cannot find component 'x,2.1,de-de' in components model"));
}

TEST_F(ComponentsModelTest, FiltersFollowSelectionChanges)
{
    EXPECT_EQ(Names(topLevel).size(), 4);
    EXPECT_TRUE(Selected().isEmpty());

    // e is selected as a's required child but is not top-level, so it stays out of the summary.
    Select({"a", "c", "e"});
    EXPECT_EQ(Selected(), QStringList({"a", "c"}));
    Select({"b", "c", "d"});
    EXPECT_EQ(Selected(), QStringList({"b", "c", "d"}));
    Select({});
    EXPECT_TRUE(Selected().isEmpty());

    EXPECT_EQ(topLevel.GetComponent(1), rows[1].get());
    // The four top-level rows are 0 to 3, so 4 is the first index past the end: null comes back
    // and the access is logged.
    EXPECT_EQ(topLevel.GetComponent(4), nullptr);
    EXPECT_TRUE(log.Contains("Access to ComponentsLevelFilterModel by index 4 is out of bounds"));
    EXPECT_FALSE(topLevel.GetData(7, ComponentsModel::NameRole).isValid());
    EXPECT_TRUE(topLevel.GetData(0, ComponentsModel::IsInstalledRole).toBool());
}

TEST_F(ComponentsModelTest, SelectionChangeReportsTheSelectionRoleAndChangedStates)
{
    // The spy starts after SetUp's Reset and counts only what the calls below emit. Argument 2 of
    // dataChanged is the list of changed roles.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    Select({"a"});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>({ComponentsModel::IsSelectedRole}));

    installer.disabledComponents.insert(Component("b").ObjectId());
    // The selection is the same as before, yet IsSelectedRole is reported again; IsDisabledRole
    // joins it because b has become disabled in the meantime.
    Select({"a"});
    EXPECT_EQ(changed.at(1).at(2).value<QList<int>>(),
              QList<int>({ComponentsModel::IsSelectedRole, ComponentsModel::IsDisabledRole}));
    EXPECT_TRUE(model.index(1).data(ComponentsModel::IsDisabledRole).toBool());

    model.OnSizesChanged();
    EXPECT_EQ(changed.at(2).at(2).value<QList<int>>(),
              QList<int>({ComponentsModel::InstalledSizeRole, ComponentsModel::DownloadedSizeRole}));

    // A model without rows has no range to report, so neither notification may emit dataChanged.
    ComponentsModel empty(&installer);
    QSignalSpy none(&empty, &QAbstractItemModel::dataChanged);
    empty.OnSelectionChanged();
    empty.OnSizesChanged();
    EXPECT_EQ(none.count(), 0);
}

TEST_F(ComponentsModelTest, AnEngineOutOfStepLeavesRowsUnselectedInsteadOfThrowing)
{
    // With the state query throwing, Reset must still finish and log the failure. The top-level
    // flag is unknown then too, which is why the level filter ends up empty.
    installer.componentStatesThrow = true;
    EXPECT_NO_THROW(model.Reset(rows));
    EXPECT_FALSE(model.index(0).data(ComponentsModel::IsSelectedRole).toBool());
    EXPECT_EQ(topLevel.rowCount(), 0);
    EXPECT_TRUE(log.Contains("Cannot get the state of component 'a,v=1.0' from the installer"));
}

TEST_F(ComponentsModelTest, OperationPositionsAreTheLastOccurrenceInTheOperationList)
{
    Select({"a", "b", "c"});
    // Positions count from 0. a stands at 0 and 2 and gets 2, b gets 1, and c, which is not in the
    // list, gets -1 and so sorts first.
    selection.LoadOperationsList(
        {Component("a").ObjectId(), Component("b").ObjectId(), Component("a").ObjectId()});
    const auto position = [this](int row) {
        return selection.index(row, 0).data(ComponentsModel::OperationPositionRole);
    };
    EXPECT_EQ(position(0).toInt(), 2);
    EXPECT_EQ(position(1).toInt(), 1);
    EXPECT_EQ(position(2).toInt(), -1);
    EXPECT_EQ(selection.roleNames().value(ComponentsModel::IsBeingInstalledRole), "IsBeingInstalled");
    EXPECT_EQ(selection.roleNames().value(ComponentsModel::IsInstalledRole), "IsInstalled");

    // Unsorted the rows keep the components model's order; sorted by position: not listed, b, then a.
    EXPECT_EQ(Selected(), QStringList({"a", "b", "c"}));
    selection.sort(0);
    EXPECT_EQ(Selected(), QStringList({"c", "b", "a"}));
}

TEST_F(ComponentsModelTest, TheFirstRowNotInstalledIsBeingInstalledOnceAnOperationStarted)
{
    // SetUp marks a as installed; with that removed, the first row is the first one not installed.
    installer.installedComponents.clear();
    Select({"a", "b", "c"});
    selection.LoadOperationsList({});
    const auto being = [this](int row) {
        return selection.index(row, 0).data(ComponentsModel::IsBeingInstalledRole).toBool();
    };
    // While nothing is installed and no operation has started, no row is marked, although row 0
    // would be next.
    EXPECT_FALSE(being(0));
    EXPECT_FALSE(being(1));
    QSignalSpy changed(&selection, &QAbstractItemModel::dataChanged);
    selection.OnOperationStarted();
    EXPECT_EQ(selection.GetCurrentOperationIndex(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(being(0));
    EXPECT_FALSE(being(1));

    // a installed: b is next, even before any operation of a new list started.
    installer.installedComponents.insert(Component("a").ObjectId());
    Select({"a", "b", "c"});
    selection.LoadOperationsList({});
    EXPECT_FALSE(being(0));
    EXPECT_TRUE(being(1));
    EXPECT_FALSE(being(2));
}

// The run installs c before a, and x (a package the list does not show) before c: the row the started
// operation works on or prepares is marked, whatever order the rows stand in, and counted in run order.
TEST_F(ComponentsModelTest, TheRowTheRunningOperationWorksOnIsMarkedAndCountedInRunOrder)
{
    installer.installedComponents.clear();
    Select({"a", "b", "c"});
    const QString x = QStringLiteral("x,v=1.0");
    // Rows stand as a, b, c, but the run goes x, c, a, x, b. x comes twice and has no row of its
    // own.
    selection.LoadOperationsList(
        {x, Component("c").ObjectId(), Component("a").ObjectId(), x, Component("b").ObjectId()});
    // Draws the marks as one character per row: "..>" means that only row 2, c, is being
    // installed.
    const auto marked = [this] {
        QString text;
        for (int row = 0; row < selection.rowCount(); ++row) {
            text += selection.index(row, 0).data(ComponentsModel::IsBeingInstalledRole).toBool()
                        ? QLatin1Char('>')
                        : QLatin1Char('.');
        }
        return text;
    };
    // One started operation and the state expected right after it; workedOn is -1 when no row is
    // marked.
    struct Step
    {
        QString objectId;
        bool installs;
        const char* marks;
        int workedOn;
    };
    // The steps form one continuous run and cannot be reordered: the step with an empty id gives
    // row 2 at the start but -1 after x was removed, because it keeps what was there before.
    const QList<Step> steps = {
        {QString(), false, "..>", 2}, // the run's preparation: the first row to come
        {x, true, "..>", 2},          // installed for c
        {Component("c").ObjectId(), true, "..>", 2},
        {Component("a").ObjectId(), true, ">..", 0},
        {x, false, "...", -1},         // removed again: for none of the rows
        {QString(), false, "...", -1}, // a step of the run as a whole changes nothing
        {Component("b").ObjectId(), true, ".>.", 1},
    };
    for (const Step& step : steps) {
        // By the time a's operation starts, c's has finished, so the engine now has to report c as
        // installed.
        if (step.objectId == Component("a").ObjectId()) {
            installer.installedComponents.insert(Component("c").ObjectId());
        }
        selection.OnOperationStarted(step.objectId, step.installs);
        EXPECT_EQ(marked(), QLatin1String(step.marks)) << step.objectId.toStdString();
        EXPECT_EQ(selection.WorkedOnRow(), step.workedOn) << step.objectId.toStdString();
    }
    // In run order: c first, then a, then b.
    EXPECT_EQ(selection.PlaceInRun(2), 1);
    // Places count from 1 and skip entries without a row. In the list a is at position 2 and b at
    // 4, yet b's place is 3 because neither x is counted.
    EXPECT_EQ(selection.PlaceInRun(0), 2);
    EXPECT_EQ(selection.PlaceInRun(1), 3);
}
