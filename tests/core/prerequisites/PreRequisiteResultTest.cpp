#include "core/prerequisites/PreRequisiteResult.h"
#include "core/installclient/ComponentGraph.h"
#include "core/manifest/PreRequisites.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/prerequisites/ExecutedPrerequisites.h"

#include <gtest/gtest.h>

#include <QMetaType>
#include <QVariant>

using namespace BramoInstaller;
using DataModel::PreRequisiteId;
using DataModel::PreRequisiteType;
using PreRequisiteManager::ComponentNode;
using PreRequisiteManager::PreRequisiteResult;

namespace {

PreRequisiteResult Failed(const QString& id, const QString& title, const QString& description,
                          PreRequisiteType type = PreRequisiteType::Critical)
{
    return PreRequisiteResult(PreRequisiteId(id, type), title, description);
}

TEST(PreRequisiteResult, ADefaultResultIsNullWithTypeWarning)
{
    const PreRequisiteResult result;
    EXPECT_TRUE(result.IsNull());
    EXPECT_TRUE(result.GetId().isNull());
    EXPECT_TRUE(result.GetPreRequisiteTitle().isNull());
    EXPECT_TRUE(result.GetPreRequisiteDescription().isNull());
    EXPECT_EQ(result.GetType(), PreRequisiteType::Warning);
    EXPECT_EQ(PreRequisiteId().GetType(), PreRequisiteType::Warning);
}

TEST(PreRequisiteResult, EmptyButNotNullTextsMakeAFailure)
{
    const QString empty(QLatin1String(""));
    for (const PreRequisiteResult& result :
         {Failed(empty, QString(), QString()), Failed(QString(), empty, QString()),
          Failed(QString(), QString(), empty)}) {
        EXPECT_FALSE(result.IsNull());
    }
    EXPECT_TRUE(Failed(QString(), QString(), QString()).IsNull());
}

TEST(PreRequisiteResult, OnlyFailuresCollectComponentNodes)
{
    // The results only point at the nodes; nothing of the nodes is read.
    const auto environment = std::make_shared<MetaVariables::MetaVariablesManager>();
    InstallClient::GraphNode<InstallClient::ComponentData> first(InstallClient::ManifestReference(),
                                                                 environment, InstallClient::FileSizes());
    InstallClient::GraphNode<InstallClient::ComponentData> second(InstallClient::ManifestReference(),
                                                                  environment, InstallClient::FileSizes());

    PreRequisiteResult passed;
    passed.PushBackComponentNode(&first);
    EXPECT_TRUE(passed.IsNull());
    EXPECT_TRUE(passed.GetComponentNodes().isEmpty());

    PreRequisiteResult failed = Failed("require-admin-rights", "T", "D");
    failed.PushBackComponentNode(&first);
    failed.PushBackComponentNode(nullptr);
    failed.PushBackComponentNode(&second);
    failed.PushBackComponentNode(&first);
    EXPECT_EQ(failed.GetComponentNodes(), (QList<ComponentNode*>{&first, &second, &first}));

    const PreRequisiteResult copy = failed;
    failed.ClearComponentNodes();
    EXPECT_TRUE(failed.GetComponentNodes().isEmpty());
    EXPECT_EQ(copy.GetComponentNodes().size(), 3);
}

TEST(PreRequisiteResult, EqualityComparesIdTextsOnly)
{
    EXPECT_EQ(Failed("id", "T1", "D1", PreRequisiteType::Critical),
              Failed("id", "T2", "D2", PreRequisiteType::Warning));
    EXPECT_NE(Failed("id", "T", "D"), Failed("ID", "T", "D"));
    EXPECT_EQ(PreRequisiteId("x", PreRequisiteType::Critical),
              PreRequisiteId("x", PreRequisiteType::WarningRetry));
    EXPECT_NE(PreRequisiteId("x", PreRequisiteType::Critical),
              PreRequisiteId("y", PreRequisiteType::Critical));
}

TEST(PreRequisiteResult, DuplicatesByTitleAndDescriptionCollapseToTheFirst)
{
    InstallClient::GraphNode<InstallClient::ComponentData> node(
        InstallClient::ManifestReference(), std::make_shared<MetaVariables::MetaVariablesManager>(),
        InstallClient::FileSizes());
    PreRequisiteResult a = Failed("a", "T", "D", PreRequisiteType::CriticalRetry);
    a.PushBackComponentNode(&node);
    const PreRequisiteResult b = Failed("b", "T", "D2");
    const PreRequisiteResult c = Failed("c", "T", "D", PreRequisiteType::Warning);
    const PreRequisiteResult joined = Failed("d", "TD", "");
    const PreRequisiteResult other = Failed("e", "X", "Y");

    const QList<PreRequisiteResult> unique =
        PreRequisiteManager::RemoveDuplicatedResults({a, b, c, joined, other, b});
    ASSERT_EQ(unique.size(), 3);
    EXPECT_EQ(unique[0].GetId(), "a");
    EXPECT_EQ(unique[0].GetType(), PreRequisiteType::CriticalRetry);
    EXPECT_EQ(unique[0].GetComponentNodes(), QList<ComponentNode*>{&node});
    EXPECT_EQ(unique[1].GetId(), "b");
    EXPECT_EQ(unique[2].GetId(), "e");
    EXPECT_TRUE(PreRequisiteManager::RemoveDuplicatedResults({}).isEmpty());
}

// The run's results travel between threads in queued signals, under the names the signals use.
TEST(PreRequisiteResult, RunTypesAreKnownToQtByName)
{
    const QMetaType executed = QMetaType::fromName("ExecutedPrerequisites");
    ASSERT_TRUE(executed.isValid());
    EXPECT_EQ(executed, QMetaType::fromType<PreRequisiteManager::ExecutedPrerequisites>());
    const QMetaType sequence = QMetaType::fromName("PreRequisiteSequence");
    ASSERT_TRUE(sequence.isValid());
    EXPECT_EQ(sequence, QMetaType::fromType<DataModel::PreRequisiteSequence>());
    EXPECT_EQ(QMetaType::fromName("BramoInstaller::DataModel::PreRequisites"),
              QMetaType::fromType<DataModel::PreRequisites>());

    PreRequisiteManager::ExecutedPrerequisites results{{"passed", PreRequisiteResult()},
                                                       {"failed", Failed("failed", "T", "D")}};
    QVariant carried(executed, &results);
    const auto back = carried.value<PreRequisiteManager::ExecutedPrerequisites>();
    EXPECT_TRUE(back.value("passed").IsNull());
    EXPECT_EQ(back.value("failed").GetPreRequisiteDescription(), "D");
}

} // namespace
