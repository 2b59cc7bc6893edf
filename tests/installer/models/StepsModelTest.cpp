#include "installer/models/StepsModel.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "installer/models/StepsFilterModel.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient::UI;
using Core::InstallMode;
using P = InstallerPage;
using S = PageState;

namespace {

using Steps = QList<QPair<P, S>>;

Steps StepsOf(const StepsModel& model)
{
    Steps steps;
    for (int i = 0; i < model.rowCount(); ++i) {
        steps.append({model.GetPage(i), model.GetPageState(i)});
    }
    return steps;
}

QList<int> VisibleRows(const StepsFilterModel& filter)
{
    QList<int> rows;
    for (int i = 0; i < filter.rowCount(); ++i) {
        rows << filter.data(filter.index(i, 0), StepsModel::StepIndexRole).toInt();
    }
    return rows;
}

class StepsModelTest : public ::testing::Test
{
protected:
    StepsModel model;
    StepsFilterModel filter;
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester filterTester{&filter, QAbstractItemModelTester::FailureReportingMode::Fatal};
    TestSupport::LogCapture log;

    void SetUp() override
    {
        Core::Log::ClearUserInterfaceErrors();
        filter.setSourceModel(&model);
    }
};

} // namespace

TEST_F(StepsModelTest, StartupInstallGoesToWelcomeAndBackFails)
{
    model.ConfigurePageSequenceFromStartup(InstallMode::Install, S::Normal);
    EXPECT_EQ(StepsOf(model), Steps({{P::Undefined, S::None}, {P::Welcome, S::Normal}}));
    EXPECT_EQ(model.GetCurrentStep(), 0);
    EXPECT_EQ(filter.GoCurrent(), P::Undefined);

    QSignalSpy moved(&filter, &StepsFilterModel::currentStepChanged);
    EXPECT_EQ(filter.GoNext(), P::Welcome);
    EXPECT_EQ(filter.GetCurrentStep(), 1);
    EXPECT_EQ(moved.count(), 1);

    EXPECT_EQ(filter.GoBack(), P::InstallationFail);
    EXPECT_EQ(model.GetCurrentStep(), 1);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_TRUE(
        log.LeveledMessages().contains("ERROR : <GUI> Cannot go back to the installation dialog -1."));
    EXPECT_EQ(Core::Log::GetUserInterfaceErrors(),
              QList<QString>({"Internal error: Cannot load an installer dialog."}));

    EXPECT_EQ(filter.GoNext(), P::InstallationFail);
    EXPECT_TRUE(log.Contains("<GUI> Cannot go forward to the installation dialog 2."));
}

TEST_F(StepsModelTest, SequencesForEachStartingPointAndMode)
{
    struct Case
    {
        const char* name;
        std::function<void(StepsModel&)> configure;
        Steps steps;
    };
    const QList<Case> cases = {
        {"welcome install, recommended, consent",
         [](StepsModel& m) {
             m.ConfigurePageSequenceFromWelcome(InstallMode::Install, false, S::None, S::Normal);
         },
         {{P::Welcome, S::Normal}, {P::BramoUlvenor, S::Normal}, {P::Install, S::Normal}}},
        {"welcome install, custom, IDE, no consent",
         [](StepsModel& m) {
             m.ConfigurePageSequenceFromWelcome(InstallMode::Install, true, S::Normal, S::None);
         },
         {{P::Welcome, S::Normal},
          {P::Components, S::Normal},
          {P::IdeIntegration, S::Normal},
          {P::Install, S::Normal}}},
        {"welcome download",
         [](StepsModel& m) {
             m.ConfigurePageSequenceFromWelcome(InstallMode::Download, true, S::Normal, S::Normal);
         },
         {{P::Welcome, S::Normal}, {P::ComponentsForDownloadOnly, S::Normal}, {P::Download, S::Normal}}},
        {"dashboard modify, IDE disabled",
         [](StepsModel& m) { m.ConfigurePageSequenceFromDashboard(InstallMode::Modify, S::Disabled); },
         {{P::Dashboard, S::Normal},
          {P::Components, S::Normal},
          {P::IdeIntegration, S::Disabled},
          {P::Modify, S::Normal}}},
        {"dashboard repair",
         [](StepsModel& m) { m.ConfigurePageSequenceFromDashboard(InstallMode::Repair, S::Normal); },
         {{P::Dashboard, S::Normal}, {P::Repair, S::Normal}}},
        {"dashboard remove",
         [](StepsModel& m) { m.ConfigurePageSequenceFromDashboard(InstallMode::Remove, S::Normal); },
         {{P::Dashboard, S::Normal}, {P::Remove, S::Normal}}},
        {"dashboard update",
         [](StepsModel& m) { m.ConfigurePageSequenceFromDashboard(InstallMode::Update, S::Normal); },
         {{P::Dashboard, S::Normal}, {P::ProductUpdate, S::Normal}}},
        {"dashboard download",
         [](StepsModel& m) { m.ConfigurePageSequenceFromDashboard(InstallMode::Download, S::Normal); },
         {{P::Dashboard, S::Normal}, {P::ComponentsForDownloadOnly, S::Normal}, {P::Download, S::Normal}}},
        {"start-up modify without IDE",
         [](StepsModel& m) { m.ConfigurePageSequenceFromStartup(InstallMode::Modify, S::None); },
         {{P::PrerequisitesAfterLoading, S::Normal}, {P::Components, S::Normal}, {P::Modify, S::Normal}}},
        {"start-up remove",
         [](StepsModel& m) { m.ConfigurePageSequenceFromStartup(InstallMode::Remove, S::Normal); },
         {{P::PrerequisitesAfterLoading, S::Normal}, {P::Remove, S::Normal}}},
    };
    for (const Case& c : cases) {
        c.configure(model);
        EXPECT_EQ(StepsOf(model), c.steps) << c.name;
        EXPECT_EQ(model.GetCurrentStep(), 0) << c.name;
    }
}

TEST_F(StepsModelTest, DisabledStepsAreReachedAndInvisibleOnesSkipped)
{
    model.ConfigurePageSequenceFromDashboard(InstallMode::Modify, S::Disabled);
    EXPECT_EQ(filter.GoNext(), P::Components);
    EXPECT_EQ(filter.GoNext(), P::IdeIntegration);

    model.ConfigurePageSequenceFromDashboard(InstallMode::Modify, S::Invisible);
    EXPECT_EQ(filter.CountAllSteps(), 4);
    EXPECT_EQ(filter.GoNext(), P::Components);
    EXPECT_EQ(filter.GoNext(), P::Modify);
    EXPECT_EQ(filter.GoBack(), P::Components);
    EXPECT_EQ(filter.GetPageState(2), S::Invisible);
    EXPECT_EQ(filter.GetPageState(9), S::None);
}

TEST_F(StepsModelTest, RefusedSequencesLogThrowAndLeaveTheListAlone)
{
    model.ConfigurePageSequenceFromDashboard(InstallMode::Repair, S::Normal);
    filter.GoNext();
    const Steps before = StepsOf(model);

    EXPECT_THROW(model.ConfigurePageSequenceFromDashboard(InstallMode::Install, S::Normal),
                 Core::CoreException);
    EXPECT_TRUE(log.LeveledMessages().contains("ERROR : Install mode page sequence called from dashboard!"));
    EXPECT_THROW(model.ConfigurePageSequenceFromWelcome(InstallMode::Remove, false, S::Normal, S::Normal),
                 Core::CoreException);
    EXPECT_TRUE(log.LeveledMessages().contains("ERROR : Mode 4 page sequence called from welcome dialog!"));

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.ConfigurePageSequenceFromDashboard(InstallMode::None, S::Normal);
    model.ConfigurePageSequenceFromDashboard(InstallMode::ConsoleWriter, S::Normal);
    model.ConfigurePageSequenceFromStartup(InstallMode::None, S::Normal);
    model.ConfigurePageSequenceFromStartup(InstallMode::ConsoleWriter, S::Normal);
    model.ConfigurePageSequenceFromStartup(InstallMode::Update, S::Normal);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(StepsOf(model), before);
    EXPECT_EQ(model.GetCurrentStep(), 1);
}

TEST_F(StepsModelTest, WindowShiftsAroundTheCurrentStep)
{
    // Five steps: dashboard modify with an IDE step, and one more.
    model.ConfigurePageSequenceFromWelcome(InstallMode::Install, true, S::Normal, S::Normal);
    ASSERT_EQ(model.rowCount(), 5);

    filter.SetMaximumVisibleSteps(3);
    EXPECT_EQ(VisibleRows(filter), QList<int>({0, 1, 2}));
    for (int i = 0; i < 4; ++i) {
        filter.GoNext();
    }
    EXPECT_EQ(VisibleRows(filter), QList<int>({2, 3, 4}));
    filter.GoBack();
    filter.GoBack();
    EXPECT_EQ(VisibleRows(filter), QList<int>({1, 2, 3}));

    filter.SetMaximumVisibleSteps(10);
    EXPECT_EQ(VisibleRows(filter), QList<int>({0, 1, 2, 3, 4}));

    QSignalSpy invalidated(&filter, &QAbstractItemModel::layoutChanged);
    QSignalSpy removed(&filter, &QAbstractItemModel::rowsRemoved);
    filter.SetMaximumVisibleSteps(10);
    EXPECT_EQ(invalidated.count() + removed.count(), 0);

    filter.SetMaximumVisibleSteps(0);
    EXPECT_EQ(VisibleRows(filter), QList<int>({0}));
}

TEST_F(StepsModelTest, WindowWidthsFollowTheAlternatingRule)
{
    model.ConfigurePageSequenceFromWelcome(InstallMode::Install, true, S::Normal, S::Normal);
    StepsFilterModel window;
    window.setSourceModel(&model);
    EXPECT_EQ(window.rowCount(), 0); // no row until a reset, a step change or a new maximum
    for (int i = 0; i < 2; ++i) {
        model.GoNext(); // current 2 of 0..4
    }
    const QList<QPair<int, QPair<int, int>>> windows = {
        {1, {2, 2}}, {2, {2, 3}}, {3, {1, 3}}, {4, {1, 4}}, {5, {0, 4}}};
    for (const auto& w : windows) {
        window.SetMaximumVisibleSteps(w.first);
        EXPECT_EQ(window.GetFirstVisible(), w.second.first) << w.first;
        EXPECT_EQ(window.GetLastVisible(), w.second.second) << w.first;
    }
}

TEST(StepsModel, PageNamesAreTheEnumeratorNames)
{
    EXPECT_EQ(PageName(P::Undefined), "Undefined");
    EXPECT_EQ(PageName(P::BramoUlvenor), "BramoUlvenor");
    EXPECT_EQ(PageName(P::ProductUpdate), "ProductUpdate");
    StepsFilterModel alone;
    EXPECT_EQ(alone.GoNext(), P::Undefined);
    EXPECT_EQ(alone.GetCurrentStep(), -1);
}
