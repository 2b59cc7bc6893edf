/*
 * Runs the prerequisite checks of a product graph and looks at which components take part, how
 * equal failures are merged and what state is left on the nodes. Some components carry a real
 * shell script that appends its id to a shared text file, so the order of executions can be read
 * back from disk. Others carry a requirement or condition that fails, and there the returned
 * results are inspected. Install and selection states are set directly on the nodes, since the
 * choice of components depends on them together with the mode and the sequence.
 */
#include "installer/graph/GraphPrerequisites.h"
#include "core/log/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace BramoInstaller;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;

namespace {

// An operating-system requirement that this Debian machine never meets.
const QString fedoraOnly =
    R"j("preRequisites":{"supportedOS":{"type":"critical","supported":[{"type":"fedora","version":"[38,)"}]}})j";

// Keeps the scripts and their run log in the product's own directory, so each test starts without
// recorded runs.
class GraphPrerequisitesTest : public ::testing::Test
{
protected:
    // A component whose custom prerequisite "<id>-check" records each run in runs.txt and passes.
    ComponentNode* Recording(const QString& id)
    {
        // The script appends with >>, so several components can write to one file and their order
        // is kept. The single quotes hold the path together if it contains spaces.
        const QByteArray script = QStringLiteral("#!/bin/sh\necho %1 >> '%2'\n")
                                      .arg(id, QDir(product.Directory()).filePath("runs.txt"))
                                      .toUtf8();
        // The component's folder is named after its id and version, so this path has to agree with
        // the "1.0" passed to Add below.
        const QString path = QDir(product.Directory()).filePath(id + "-1.0/check.sh");
        TestSupport::WriteFile(path, script);
        // The owner's execute bit is added to the permissions already there; a script without it
        // cannot be started directly.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        // The hash is taken from the same bytes that were written, so script and manifest cannot
        // drift apart. All four modes and both sequences used in the tests are listed, which means
        // a check that does not run was left out because of the component's state, not because of
        // its manifest.
        const QString members =
            QStringLiteral(
                R"("payloads":[{"fileName":"check.sh","sha256":"%1"}],)"
                R"("preRequisites":{"custom":{"fileName":"[Payload]/check.sh","ids":[{"id":"%2-check"}],)"
                R"("executeAtMode":["install","modify","repair","remove"],)"
                R"("executeAtSequence":["after-loading","after-component-selection"]}})")
                .arg(TestSupport::Sha256Hex(script), id);
        return product.Add(id, "1.0", members);
    }

    // Returns one id per execution, in the order of execution; a check that ran twice would appear
    // twice.
    QStringList Runs() const
    {
        return TestSupport::ReadLines(QDir(product.Directory()).filePath("runs.txt"));
    }

    // Every run also checks that no other installer holds the machine's installer lock; installers that
    // other tests start at the same time must not take part, so the machine (and its locks) is this
    // test's own.
    TestSupport::TempSystemRoot system;
    TestSupport::ProductGraphFixture product;
};

TEST_F(GraphPrerequisitesTest, OnlyTheComponentsThatTheRunTouchesRunTheirChecks)
{
    ComponentNode* root = product.AddProduct(
        "product",
        ComponentFolders::Dependencies({ComponentFolders::Dependency("new", "[1.0]", "optional"),
                                        ComponentFolders::Dependency("kept", "[1.0]", "optional"),
                                        ComponentFolders::Dependency("dropped", "[1.0]", "optional"),
                                        ComponentFolders::Dependency("absent", "[1.0]", "optional")}));
    // The four components cover the four combinations: new is selected but not installed, kept is
    // both, dropped is installed but not selected, absent is neither. The states are set before
    // Build and have to survive it.
    Recording("new")->selectionState = ComponentData::Selected;
    ComponentNode* kept = Recording("kept");
    kept->selectionState = ComponentData::Selected;
    kept->installState = ComponentData::Installed;
    Recording("dropped")->installState = ComponentData::Installed;
    Recording("absent");
    product.Build(root);

    // Install and Modify touch what changes: new is to be added and dropped to be taken away,
    // while kept stays as it is. Repair and Remove touch what is installed, so kept and dropped
    // run and new does not. After loading, no selection counts yet and all four run, even in
    // Remove mode. Within a case the ids follow the manifest order of the dependencies.
    const struct
    {
        InstallMode mode;
        PreRequisiteSequence sequence;
        QStringList runs;
    } cases[] = {
        {InstallMode::Install, PreRequisiteSequence::AfterComponentSelection, {"new", "dropped"}},
        {InstallMode::Modify, PreRequisiteSequence::AfterComponentSelection, {"new", "dropped"}},
        {InstallMode::Repair, PreRequisiteSequence::AfterComponentSelection, {"kept", "dropped"}},
        {InstallMode::Remove, PreRequisiteSequence::AfterComponentSelection, {"kept", "dropped"}},
        {InstallMode::Remove, PreRequisiteSequence::AfterLoading, {"new", "kept", "dropped", "absent"}},
    };
    for (const auto& c : cases) {
        // The scripts append, so without this a case would also see the runs of the cases before
        // it.
        QFile::remove(QDir(product.Directory()).filePath("runs.txt"));
        // One graph serves all five cases, so a call must not leave anything behind that changes
        // which checks the next call runs.
        InstallClient::ExecutePreRequisites(&product.graph, root, c.mode, c.sequence);
        EXPECT_EQ(Runs(), c.runs) << static_cast<int>(c.mode) << "/" << static_cast<int>(c.sequence);
    }
}

TEST_F(GraphPrerequisitesTest, TwoComponentsFailingOneCheckGiveOneResultWithBoth)
{
    ComponentNode* root = product.AddProduct(
        "product",
        ComponentFolders::Dependencies({ComponentFolders::Dependency("app", "[1.0]", "required")}));
    // App and lib carry the same requirement text, which is what lets their two failures become
    // one result.
    product.Add(
        "app", "1.0",
        fedoraOnly + "," +
            ComponentFolders::Dependencies({ComponentFolders::Dependency("lib", "[1.0]", "required")}));
    product.Add("lib", "1.0", fedoraOnly);
    product.Build(root);
    product.pool.ForEach([](ComponentNode* node) { node->selectionState = ComponentData::Selected; });

    const auto results = InstallClient::ExecutePreRequisites(&product.graph, root, InstallMode::Install,
                                                             PreRequisiteSequence::AfterLoading);
    QList<PreRequisiteManager::PreRequisiteResult> failed;
    // The returned list may hold null results as well, so they are dropped before counting.
    for (const auto& result : results) {
        if (!result.IsNull()) {
            failed.append(result);
        }
    }
    // Fatal on purpose: with an empty list the access to failed[0] below would be out of range.
    ASSERT_EQ(failed.size(), 1);
    // Children before their parents.
    EXPECT_EQ(failed[0].GetComponentNodes(),
              (QList<ComponentNode*>{product.Node("lib"), product.Node("app")}));
}

TEST_F(GraphPrerequisitesTest, AConditionThatCannotBeEvaluatedFailsAndTheFlagsAreCleared)
{
    ComponentNode* root = product.AddProduct(
        "product",
        ComponentFolders::Dependencies({ComponentFolders::Dependency("lib", "[1.0]", "required")}));
    // The installation condition refers to a variable nobody defines: its evaluation throws.
    product.Add("lib", "1.0", R"("installCondition":{"expression":"[nobody.knows] == true"})");
    product.Build(root);
    // The flags start at a value other than 0, since otherwise the check at the end would pass
    // even if nothing cleared them.
    product.pool.ForEach([](ComponentNode* node) {
        node->selectionState = ComponentData::Selected;
        node->sequenceFlags = 1;
    });
    TestSupport::LogCapture log;
    const auto results = InstallClient::ExecutePreRequisites(&product.graph, root, InstallMode::Install,
                                                             PreRequisiteSequence::InstallationConditions);
    // The condition that cannot be evaluated is a critical result of its own; nothing throws out.
    EXPECT_FALSE(results.isEmpty());
    // Root and lib must both be back at 0 although the evaluation failed on the way, so a later
    // run does not start with leftover flags.
    product.pool.ForEach([](ComponentNode* node) { EXPECT_EQ(node->sequenceFlags, 0u); });
}

} // namespace
