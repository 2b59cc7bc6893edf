// The engine's requests answered by the real workers on its worker thread: prerequisite checks, the IDE
// integration update and the prevent-downgrade update, each giving the busy flag back with its answer.

#include "EngineMachine.h"

#include "core/metavariables/MetaVariablesManager.h"
#include "installer/packages/Product.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using DataModel::PreRequisiteSequence;

namespace {

class InstallerWorkersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        engine = machine.Create();
        ASSERT_TRUE(engine);
        ASSERT_NE(machine.LoadStudioForInstall(*engine), nullptr);
        // The folders the studio core charges besides its own, which no searcher of this machine names.
        engine->GetMetaVariables()->SetValue(QStringLiteral("CommonAppData"),
                                             machine.Path(QStringLiteral("var/lib")));
        engine->GetMetaVariables()->SetValue(QStringLiteral("Temp"), machine.Path(QStringLiteral("tmp")));
        QObject::connect(engine.get(), &IInstaller::PrerequisitesChecked,
                         [this](PreRequisiteSequence sequence) { checked.append(sequence); });
    }

    TestSupport::EngineMachine machine;
    std::unique_ptr<TestSupport::EngineMachine::Engine> engine;
    QList<PreRequisiteSequence> checked;
};

} // namespace

TEST_F(InstallerWorkersTest, EachPrerequisiteCheckIsAnsweredAndTheNextOneServed)
{
    engine->CheckPrerequisitesAfterComponentSelection();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return checked.size() == 1; }));
    EXPECT_EQ(checked.last(), PreRequisiteSequence::AfterComponentSelection);

    engine->CheckPrerequisitesBeforeInstall();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return checked.size() == 2; }));
    EXPECT_EQ(checked.last(), PreRequisiteSequence::BeforeInstall);

    // Nothing was skipped: the answers gave the flag back each time.
    TestSupport::LogCapture log;
    engine->CheckPrerequisites(PreRequisiteSequence::AfterComponentSelection);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return checked.size() == 3; }));
    EXPECT_FALSE(log.Contains(QStringLiteral("Skip CheckPrerequisitesAfterComponentSelection")));
}

TEST_F(InstallerWorkersTest, TheIdeAndDowngradeUpdatesAnswerAndFreeTheFlag)
{
    int ideUpdates = 0;
    int selections = 0;
    int sizes = 0;
    QObject::connect(engine.get(), &IInstaller::ideIntegrationUpdated, [&] { ++ideUpdates; });
    QObject::connect(engine.get(), &IInstaller::ComponentsSelectionChanged, [&] { ++selections; });
    QObject::connect(engine.get(), &IInstaller::ComponentsSizeChanged, [&] { ++sizes; });

    engine->UpdateIDEIntegrationAfterComponentSelection();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return ideUpdates == 1; }));

    engine->UpdatePreventDowngradeStates(false);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return selections == 1; }));
    EXPECT_EQ(sizes, 1);

    // The silent form runs on this thread and has answered when it returns.
    engine->UpdatePreventDowngradeStates(true);
    EXPECT_EQ(selections, 2);
    EXPECT_EQ(sizes, 2);

    engine->CheckPrerequisitesAfterComponentSelection();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return checked.size() == 1; }));
}
