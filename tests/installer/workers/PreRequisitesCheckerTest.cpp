/*
 * Tests the prerequisite checker at its two moments, after component selection and before install,
 * where results of product-wide checks and of a component's own check come together in one answer.
 * Each test builds a product with a configurable prerequisite, emits a request, drains the worker
 * and inspects the answer list. Two sets of variables take part: the installer's, passed with the
 * request, and the product environment that the component's expression reads. Results are keyed by
 * prerequisite id, so the same id from two sources meets in one entry.
 */
#include "installer/filters/PreRequisitesChecker.h"
#include "core/exception/CoreException.h"
#include "core/manifest/reader/PreRequisitesReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/Selection.h"
#include "tests/installer/workers/EngineRequests.h"
#include "tests/installer/workers/WorkerThread.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TableSearcher.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace BramoInstaller;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using InstallClient::PreRequisitesChecker;
using PreRequisiteManager::ExecutedPrerequisites;
using TestSupport::ComponentFolders;

namespace {

// A custom prerequisite answering id in the sequence, failing while the expression holds.
QString Custom(const QString& id, const QString& expression, const QString& sequence)
{
    // The values are pasted into JSON without escaping, so an expression has to quote its strings
    // with single quotes, as in "[Strict] == 'yes'". The markers are numbered in the order
    // expression, sequence, id, which differs from the parameter order.
    return QStringLiteral(R"({"custom":{"expression":"%1","executeAtMode":["install"],)"
                          R"("executeAtSequence":["%2"],"ids":[{"id":"%3","type":"critical"}]}})")
        .arg(expression, sequence, id);
}

// Parses a list that belongs to no component. It travels with the request, whereas the one for
// "strict" is part of that component's manifest.
DataModel::PreRequisites ReadPreRequisites(const QString& json)
{
    return TestSupport::ReadJsonText(json, &DataModel::DeserializePreRequisites);
}

struct Answer
{
    ExecutedPrerequisites results;
    PreRequisiteSequence sequence;
};

// The product "product" offers "strict", whose own prerequisite (given per test) fails while the product's
// variable "Strict" is "yes"; both are selected. The installer's variables are the checker's environment.
class PreRequisitesCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&requests, &TestSupport::EngineRequests::PreRequisitesCheckAfterComponentSelection,
                         worker.Get(), &PreRequisitesChecker::PreRequisitesCheckAfterComponentSelection);
        QObject::connect(&requests, &TestSupport::EngineRequests::PreRequisitesCheckBeforeInstall,
                         worker.Get(), &PreRequisitesChecker::PreRequisitesCheckBeforeInstall);
        // Both kinds of request are answered through this one signal, so the sequence stored with
        // the results tells which of them an answer belongs to.
        QObject::connect(worker.Get(), &PreRequisitesChecker::PreRequisitesCheckFinished, &requests,
                         [this](ExecutedPrerequisites results, PreRequisiteSequence sequence) {
                             answers.append({results, sequence});
                         });
    }

    // Called by the tests and not by SetUp, since the manifest text of "strict" has to be known
    // before the graph is built.
    void Build(const QString& strictPreRequisites)
    {
        ComponentNode* root = product.AddProduct(
            "product", ComponentFolders::Dependencies(
                           {ComponentFolders::Dependency("strict", "[1.0]", "optional", "true")}));
        strict =
            product.Add("strict", "1.0", QStringLiteral(R"("preRequisites":%1)").arg(strictPreRequisites));
        product.Build(root);
        InstallClient::SelectNode(&product.graph, root, false);
        // "strict" is an optional dependency, so it gets a selection of its own after the root.
        InstallClient::SelectNode(&product.graph, strict, false);
        // Makes the condition "[Strict] == 'yes'" hold, so a prerequisite made from it fails from
        // the start.
        product.environment->SetValue("Strict", "yes");
    }

    // The hash maps a target folder to the number of bytes to be written there. An empty hash
    // means there is nothing to write.
    void CheckBeforeInstall(const QHash<QString, int64_t>& directorySizes,
                            MetaVariables::MetaVariablesManager* environment)
    {
        Q_EMIT requests.PreRequisitesCheckBeforeInstall(environment, &product.graph, InstallMode::Install,
                                                        directorySizes, {}, nullptr);
        worker.Drain();
    }

    // An id can be in three states: absent when no check reported it, present with a null value
    // when it passed, and present with a value when it failed. Absent is therefore not the same as
    // passed, and tests that need a pass also check contains().
    static bool Failed(const ExecutedPrerequisites& results, const QString& id)
    {
        return results.contains(id) && !results.value(id).IsNull();
    }

    TestSupport::EngineRequests requests;
    TestSupport::WorkerThread<PreRequisitesChecker> worker;
    TestSupport::ProductGraphFixture product;
    ComponentNode* strict = nullptr;
    // Separate from product.environment: values set here feed the folder checks and the
    // product-wide prerequisites, not the component's expression.
    MetaVariables::MetaVariablesManager installer;
    QList<Answer> answers;
};

TEST_F(PreRequisitesCheckerTest, AfterTheSelectionFailedComponentsAreOffAndSearchedValuesAreSearchedAgain)
{
    Build(Custom("strict-check", "[Strict] == 'yes'", "after-component-selection"));
    // The product-wide check reads a value a searcher supplies, which changes between the requests.
    auto searcher = std::make_shared<TestSupport::TableSearcher>(&installer, QStringList{"Blocked"}, true,
                                                                 QHash<QString, QVariant>{{"Blocked", "no"}});
    installer.AddSearcher(searcher);
    const DataModel::PreRequisites common =
        ReadPreRequisites(Custom("gpu", "[Blocked] == 'yes'", "after-component-selection"));

    // "Blocked" is "no", so "gpu" passes, while "Strict" is "yes" and "strict-check" fails. That
    // failure must also disable and deselect the component, not merely be reported.
    Q_EMIT requests.PreRequisitesCheckAfterComponentSelection(&installer, &product.graph,
                                                              InstallMode::Install, common);
    worker.Drain();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].sequence, PreRequisiteSequence::AfterComponentSelection);
    EXPECT_TRUE(Failed(answers[0].results, "strict-check"));
    EXPECT_FALSE(Failed(answers[0].results, "gpu"));
    EXPECT_EQ(strict->disabledState, ComponentData::DisabledByPrerequisite);
    EXPECT_EQ(strict->selectionState, ComponentData::NotSelected);

    // The table changes behind the variables' back. A value remembered from the first request
    // would still be "no" and let "gpu" pass.
    searcher->SetTable({{"Blocked", "yes"}});
    Q_EMIT requests.PreRequisitesCheckAfterComponentSelection(&installer, &product.graph,
                                                              InstallMode::Install, common);
    worker.Drain();
    ASSERT_EQ(answers.size(), 2);
    EXPECT_TRUE(Failed(answers[1].results, "gpu"));
    // One search for each of the two requests: the value is looked up again between them, but not
    // more than once within one.
    EXPECT_EQ(searcher->Calls("Blocked"), 2);

    // Without variables nothing can be checked, and the request is answered all the same.
    Q_EMIT requests.PreRequisitesCheckAfterComponentSelection(nullptr, &product.graph, InstallMode::Install,
                                                              common);
    worker.Drain();
    ASSERT_EQ(answers.size(), 3);
    EXPECT_TRUE(answers[2].results.isEmpty());
}

TEST_F(PreRequisitesCheckerTest, BeforeInstallTheFoldersAreCheckedAndAComponentsOwnResultWinsItsId)
{
    // The component answers under the id of the disk-space check, which passes with one byte to write.
    Build(Custom("free-disk-space", "[Strict] == 'yes'", "before-install"));
    const QString target = product.Directory() + "/target";
    // The same folder is both the installation directory and the key in the size table, so the
    // folder checks look at the place that is to be written.
    installer.SetValue("InstallDir", target);

    CheckBeforeInstall({{target, 1}}, &installer);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].sequence, PreRequisiteSequence::BeforeInstall);
    // Refers into answers and may dangle once another answer is appended, so it must not be read
    // after the next check.
    const ExecutedPrerequisites& results = answers[0].results;
    EXPECT_TRUE(Failed(results, "free-disk-space")) << "the component's result is the one reported";
    ASSERT_TRUE(results.contains("permissions"));
    // Present and null is a pass: the folder does not exist yet, but it can be created and holds
    // no files.
    EXPECT_TRUE(results.value("permissions").IsNull());
    ASSERT_TRUE(results.contains("empty-directory"));
    EXPECT_TRUE(results.value("empty-directory").IsNull());

    // Nothing to write: the folder checks have nothing to answer.
    CheckBeforeInstall({}, &installer);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_FALSE(answers[1].results.contains("permissions"));

    // No variables at all: the request is still answered, with an empty result, so a waiting
    // caller is not left hanging.
    CheckBeforeInstall({{target, 1}}, nullptr);
    ASSERT_EQ(answers.size(), 3);
    EXPECT_TRUE(answers[2].results.isEmpty());
}

TEST_F(PreRequisitesCheckerTest, ChecksThatThrowStillLeaveTheOtherResultsAndTheAnswer)
{
    // The component's check names its program through a variable whose searcher fails with something that
    // is not an engine exception, so it passes every handler below the checker's.
    Build(
        R"({"custom":{"fileName":"[Checker]","executeAtMode":["install"],"executeAtSequence":["before-install"],)"
        R"("ids":[{"id":"strict-check","type":"critical"}]}})");
    auto checker = std::make_shared<TestSupport::TableSearcher>(
        product.environment.get(), QStringList{"Checker"}, false, QHash<QString, QVariant>());
    // The hook runs when "[Checker]" is resolved, which happens while the component's check is
    // being carried out.
    checker->SetHook(
        [](const QString&) -> QHash<QString, QVariant> { throw std::runtime_error("no program"); });
    product.environment->AddSearcher(checker);
    // A folder below a plain file can never be written, and the text of that refusal comes from a searcher
    // that fails: the permission check throws.
    const QString writable = product.Directory() + "/target";
    const QString blocked = product.Directory() + "/plain/target";
    // A plain file takes the place of the parent folder, so "plain/target" cannot be created
    // whatever rights the user running the test has.
    TestSupport::WriteFile(product.Directory() + "/plain", "not a folder");
    installer.SetValue("InstallDir", writable);
    auto texts = std::make_shared<TestSupport::TableSearcher>(
        &installer, QStringList{"FixedPrereqErrorBriefNoPermission"}, false, QHash<QString, QVariant>());
    // An engine exception this time, unlike the runtime_error above. The two take different ways:
    // this one is turned into a failed result for its check, the other ends up in the checker's
    // last handler.
    texts->SetHook([](const QString&) -> QHash<QString, QVariant> {
        throw Core::CoreException(QStringLiteral("searcher failed"));
    });
    installer.AddSearcher(texts);

    TestSupport::LogCapture log;
    // One folder that can be written and one that cannot, so the permission check gets as far as
    // the text of the refusal.
    CheckBeforeInstall({{writable, 1}, {blocked, 1}}, &installer);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].sequence, PreRequisiteSequence::BeforeInstall);
    // This and the next line guard the test itself: had a searcher not been asked, the
    // expectations below would not be about exceptions.
    EXPECT_GT(texts->TotalCalls(), 0) << "the permission check did not reach its text";
    EXPECT_GT(checker->TotalCalls(), 0) << "the component's check did not run";
    const ExecutedPrerequisites& results = answers[0].results;
    // A check that threw is no pass: it stands as failed, saying that it could not be performed.
    ASSERT_TRUE(Failed(results, "permissions"));
    EXPECT_EQ(results.value("permissions").GetType(), DataModel::PreRequisiteType::CriticalRetry);
    EXPECT_TRUE(log.Contains("PreRequisite permissions could not be performed: searcher failed"));
    EXPECT_TRUE(log.Contains("Exception occured during execution of prerequisites filter: 'no program'"));
    // The other folder checks still report, so neither exception discards results gathered by its
    // neighbours.
    EXPECT_TRUE(results.contains("free-disk-space"));
    EXPECT_TRUE(results.contains("empty-directory"));
    // The foreign exception leaves no entry for the component's check, just the log line above.
    // Compare "permissions", which stands as failed.
    EXPECT_FALSE(results.contains("strict-check"));
}

} // namespace
