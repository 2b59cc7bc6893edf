// The selection requests and prerequisite checks of the engine over the loaded studio product: what goes
// to the workers, what comes back, the busy flag, and how the results of a check are sorted.

#include "EngineMachine.h"

#include "core/constants/NameConstants.h"
#include "core/exception/InvalidOperationException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/StatisticsFields.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StudioPackage.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::InstallClient;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;
using PreRequisiteManager::ExecutedPrerequisites;
using PreRequisiteManager::PreRequisiteResult;
using TestSupport::LogCapture;
using TestSupport::StudioPackage;

namespace {

/// Counts the emissions of one signal of the engine.
struct SignalCount
{
    // Counted on the engine's own thread, in the order the front end sees them: the sizes are emitted
    // from the worker, the selection through the engine's thread.
    template <typename Signal> SignalCount(Installer* engine, Signal signal)
    {
        QObject::connect(engine, signal, engine, [this] { ++value; });
    }
    int value = 0;
};

class InstallerSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(machine.IsReady()) << machine.GetError().toStdString();
        engine = machine.Create();
        ASSERT_TRUE(engine);
    }

    void LoadStudio()
    {
        product = machine.LoadStudioForInstall(*engine);
        ASSERT_NE(product, nullptr);
        ASSERT_NE(product->GetGraph(), nullptr);
    }

    ComponentNode* Node(const QString& id)
    {
        ComponentNode* found = nullptr;
        product->GetPackage()->GetNodes().ForEach([&](ComponentNode* node) {
            if (node->GetIndex().id == id) {
                found = node;
            }
        });
        return found;
    }

    void Process(const ExecutedPrerequisites& results, PreRequisiteSequence sequence)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(engine.get(), "ProcessPreRequisitesResults",
                                              Qt::DirectConnection,
                                              Q_ARG(PreRequisiteManager::ExecutedPrerequisites, results),
                                              Q_ARG(DataModel::PreRequisiteSequence, sequence)));
    }

    static PreRequisiteResult Result(const QString& id, PreRequisiteType type, ComponentNode* node = nullptr)
    {
        PreRequisiteResult result(DataModel::PreRequisiteId(id, type), id + QStringLiteral(" title"),
                                  QString());
        if (node != nullptr) {
            result.PushBackComponentNode(node);
        }
        return result;
    }

    static QStringList Ids(const QList<PreRequisiteResult>& results)
    {
        QStringList ids;
        for (const PreRequisiteResult& result : results) {
            ids.append(result.GetId());
        }
        return ids;
    }

    TestSupport::EngineMachine machine;
    std::unique_ptr<TestSupport::EngineMachine::Engine> engine;
    Product* product = nullptr;
};

} // namespace

TEST_F(InstallerSelectionTest, AnUnknownSequenceIsOnlyLoggedAndTheAfterLoadingOneAnswersAtOnce)
{
    QList<PreRequisiteSequence> checked;
    QObject::connect(engine.get(), &IInstaller::PrerequisitesChecked,
                     [&](PreRequisiteSequence sequence) { checked.append(sequence); });
    SignalCount afterSelection(engine.get(), &IInstaller::PreRequisitesCheckAfterComponentSelection);
    SignalCount beforeInstall(engine.get(), &IInstaller::PreRequisitesCheckBeforeInstall);
    LogCapture log;

    engine->CheckPrerequisites(static_cast<PreRequisiteSequence>(3));
    EXPECT_TRUE(log.LeveledMessages().contains(
        QStringLiteral("ERROR : Checking prerequisites for sequence 3 is not implemented")))
        << log.LeveledMessages().join('\n').toStdString();
    EXPECT_TRUE(checked.isEmpty());

    engine->CheckPrerequisites(PreRequisiteSequence::AfterLoading);
    EXPECT_EQ(checked, QList<PreRequisiteSequence>{PreRequisiteSequence::AfterLoading});
    EXPECT_EQ(afterSelection.value + beforeInstall.value, 0);

    // The after-loading answer took no busy flag: the next flagged request goes out.
    LoadStudio();
    engine->CheckPrerequisites(PreRequisiteSequence::AfterComponentSelection);
    EXPECT_EQ(afterSelection.value, 1);
}

TEST_F(InstallerSelectionTest, ARequestThatFailsGivesTheBusyFlagBackAndARunningOneHoldsIt)
{
    SignalCount afterSelection(engine.get(), &IInstaller::PreRequisitesCheckAfterComponentSelection);
    SignalCount beforeInstall(engine.get(), &IInstaller::PreRequisitesCheckBeforeInstall);
    // Without a product both checks fail after they took the flag.
    EXPECT_THROW(engine->CheckPrerequisitesBeforeInstall(), Core::InvalidOperationException);
    EXPECT_THROW(engine->CheckPrerequisitesAfterComponentSelection(), Core::InvalidOperationException);

    // The studio core charges two folders besides its own, named by variables no searcher of this machine
    // knows: the directory sizes of the check cannot be worked out and the check fails on its way out.
    LoadStudio();
    EXPECT_THROW(engine->CheckPrerequisitesBeforeInstall(), Core::CoreException);
    EXPECT_EQ(beforeInstall.value, 0);

    engine->GetMetaVariables()->SetValue(QStringLiteral("CommonAppData"),
                                         machine.Path(QStringLiteral("var/lib")));
    engine->GetMetaVariables()->SetValue(QStringLiteral("Temp"), machine.Path(QStringLiteral("tmp")));
    LogCapture log;
    engine->CheckPrerequisitesBeforeInstall();
    EXPECT_EQ(beforeInstall.value, 1);
    // That one is still with the checker.
    engine->CheckPrerequisitesBeforeInstall();
    engine->CheckPrerequisitesAfterComponentSelection();
    EXPECT_EQ(beforeInstall.value, 1);
    EXPECT_EQ(afterSelection.value, 0);
    EXPECT_TRUE(
        log.LeveledMessages().contains(QStringLiteral("WARNING : Skip CheckPrerequisitesBeforeInstall")));
    EXPECT_TRUE(log.LeveledMessages().contains(
        QStringLiteral("WARNING : Skip CheckPrerequisitesAfterComponentSelection")));

    // Its answer frees the flag.
    Process({}, PreRequisiteSequence::BeforeInstall);
    engine->CheckPrerequisitesAfterComponentSelection();
    EXPECT_EQ(afterSelection.value, 1);
}

TEST_F(InstallerSelectionTest, ResultsAreSortedByTypeOncePerIdAndType)
{
    LoadStudio();
    ComponentNode* docs = Node(QStringLiteral("bramo.studio.docs"));
    ComponentNode* root = product->GetGraph()->root;
    ASSERT_NE(docs, nullptr);
    const ExecutedPrerequisites table = {
        {QStringLiteral("a"), Result(QStringLiteral("disk"), PreRequisiteType::Critical, docs)},
        {QStringLiteral("b"), Result(QStringLiteral("disk"), PreRequisiteType::Critical, docs)},
        {QStringLiteral("c"), Result(QStringLiteral("disk"), PreRequisiteType::Warning, docs)},
        {QStringLiteral("d"), Result(QStringLiteral("rights"), PreRequisiteType::CriticalRetry, root)},
        {QStringLiteral("e"), Result(QStringLiteral("proxy"), PreRequisiteType::WarningRetry)},
        {QStringLiteral("f"), PreRequisiteResult()},
    };
    QList<PreRequisiteSequence> checked;
    QObject::connect(engine.get(), &IInstaller::PrerequisitesChecked,
                     [&](PreRequisiteSequence sequence) { checked.append(sequence); });

    Process(table, PreRequisiteSequence::AfterLoading);
    EXPECT_EQ(Ids(engine->GetCriticalPrerequisiteResults()), (QStringList{"disk", "rights"}));
    EXPECT_EQ(Ids(engine->GetWarningPrerequisiteResults()), QStringList{"disk"});
    EXPECT_EQ(Ids(engine->GetWarningRetryPrerequisiteResults()), QStringList{"proxy"});
    EXPECT_EQ(checked, QList<PreRequisiteSequence>{PreRequisiteSequence::AfterLoading});
    // The product's own results, by the root node.
    EXPECT_EQ(Ids(engine->GetActiveProductPrerequisiteResults(PreRequisiteType::Critical)),
              QStringList{"rights"});
    EXPECT_EQ(Ids(engine->GetPrerequisiteResults(false, PreRequisiteType::Warning)), QStringList());
    EXPECT_EQ(Ids(engine->GetPrerequisiteResults(true, PreRequisiteType::Warning)), QStringList{"disk"});

    // After the selection the after-loading results of selected components come back, the product's own
    // do not.
    docs->selectionState = ComponentNode::Selected;
    Process({}, PreRequisiteSequence::AfterComponentSelection);
    EXPECT_EQ(Ids(engine->GetCriticalPrerequisiteResults()), QStringList{"disk"});
    EXPECT_EQ(Ids(engine->GetWarningPrerequisiteResults()), QStringList{"disk"});
    EXPECT_TRUE(engine->GetWarningRetryPrerequisiteResults().isEmpty());
    docs->selectionState = ComponentNode::NotSelected;
    Process({}, PreRequisiteSequence::AfterComponentSelection);
    EXPECT_TRUE(engine->GetCriticalPrerequisiteResults().isEmpty());
}

TEST_F(InstallerSelectionTest, SelectionByListAnswersDirectlyAndNamesWhatIsMissing)
{
    LoadStudio();
    ComponentNode* docs = Node(QStringLiteral("bramo.studio.docs"));
    ASSERT_NE(docs, nullptr);
    QStringList notSelected;
    EXPECT_FALSE(engine->SelectComponents({QStringLiteral("bramo.studio.docs"), QStringLiteral("bramo.none")},
                                          notSelected));
    EXPECT_EQ(notSelected, QStringList{QStringLiteral("bramo.none")});
    EXPECT_EQ(Core::Stat::FieldsSnapshot().value(QStringLiteral("defaultSelection")), QStringLiteral("0"));

    notSelected.clear();
    EXPECT_TRUE(engine->SelectComponents({QStringLiteral("bramo.studio.docs")}, notSelected));
    EXPECT_TRUE(notSelected.isEmpty());
    EXPECT_EQ(docs->selectionState, ComponentNode::Selected);
}

TEST_F(InstallerSelectionTest, QueuedRequestsComeBackWithTheSelectionAndItsSizes)
{
    LoadStudio();
    ComponentNode* docs = Node(QStringLiteral("bramo.studio.docs"));
    ASSERT_NE(docs, nullptr);
    SignalCount changed(engine.get(), &IInstaller::ComponentsSelectionChanged);
    SignalCount sized(engine.get(), &IInstaller::ComponentsSizeChanged);

    engine->SelectComponent(docs->GetIndex(), {});
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return sized.value == 1; }));
    EXPECT_EQ(changed.value, 1);
    EXPECT_EQ(docs->selectionState, ComponentNode::Selected);
    EXPECT_GT(product->GetGraph()->installationSize, 0);

    engine->DeselectComponent(docs->GetIndex());
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return sized.value == 2; }));
    EXPECT_EQ(changed.value, 2);
    EXPECT_EQ(docs->selectionState, ComponentNode::NotSelected);
}

TEST_F(InstallerSelectionTest, AMovedInstallationFolderReachesTheInstallerVariables)
{
    LoadStudio();
    const QString folder = machine.Path(QStringLiteral("opt/elsewhere"));
    std::optional<SetLocationStatus> status;
    QObject::connect(engine.get(), &IInstaller::InstallationLocationProcessed,
                     [&](SetLocationStatus answer) { status = answer; });
    SignalCount changed(engine.get(), &IInstaller::InstallationLocationChanged);

    engine->SetInstallationLocation(folder);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, SetLocationStatus::Changed);
    EXPECT_EQ(changed.value, 1);
    EXPECT_EQ(engine->GetMetaVariables()->GetValue(Core::Constants::InstallDir, true).toString(), folder);

    // The answer gave the flag back.
    status.reset();
    engine->SetInstallationLocation(machine.Path(QStringLiteral("opt/third")));
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, SetLocationStatus::Changed);
}

TEST_F(InstallerSelectionTest, AModeChosenForTheLoadedProductMarksItsGraphForThatMode)
{
    LoadStudio();
    LogCapture log;

    engine->SetMode(Core::InstallMode::Download);

    EXPECT_TRUE(log.Contains("Run download filters sequence"));
    EXPECT_TRUE(log.Contains("Download filters sequence - done."));

    // Back to no mode there is nothing to mark.
    LogCapture quiet;
    engine->SetMode(Core::InstallMode::None);
    EXPECT_FALSE(quiet.Contains("filters sequence"));
}
