/*
 * Checks how MetaVariablesManager stores, searches, inherits and forgets variables. A request is
 * answered from the stored value, then by the name's searcher, then by the parent environment;
 * with onlyLookup set, the searcher step is left out. Searcher answers are stored where the
 * searcher is registered, and ResetValues drops those marked refreshable. TableSearcher stands in
 * for real sources: it answers from a table or a hook and counts its calls, which lets the tests
 * tell a stored answer from a new search.
 */
#include "core/metavariables/MetaVariablesManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TableSearcher.h"

#include <gtest/gtest.h>

#include <memory>

using namespace BramoInstaller;
using MetaVariables::MetaVariablesManager;
using TestSupport::LogCapture;
using TestSupport::TableSearcher;

namespace {

// Hands the searcher back after registering it, because the tests later change its table or hook
// and read its call counters while the environment goes on using the same object.
std::shared_ptr<TableSearcher> AddTableSearcher(MetaVariablesManager& environment, const QStringList& ids,
                                                bool isRefreshable, QHash<QString, QVariant> table)
{
    auto searcher = std::make_shared<TableSearcher>(&environment, ids, isRefreshable, std::move(table));
    environment.AddSearcher(searcher);
    return searcher;
}

TEST(MetaVariablesManager, AChildSeesAndShadowsItsParent)
{
    auto root = std::make_shared<MetaVariablesManager>();
    root->SetValue("Shared", "root");
    root->SetValue("OnlyRoot", "r");
    auto child = std::make_shared<MetaVariablesManager>(root);
    child->SetValue("Shared", "child");
    child->SetValue("OnlyChild", "c");
    child->SetValue("Undefined", QVariant()); // a null value without searcher falls through

    EXPECT_EQ(child->GetValue("Shared", false), "child");
    EXPECT_EQ(child->GetValue("OnlyRoot", false), "r");
    EXPECT_EQ(child->GetValue("OnlyRoot", true), "r");
    EXPECT_TRUE(root->GetValue("OnlyChild", false).isNull());
    EXPECT_EQ(root->GetValue("Shared", false), "root");
    // The child's own null entry stays in place; a value set on the root afterwards is still
    // found, so the fall-through is decided at each request and not when the entry is made.
    root->SetValue("Undefined", "from root");
    EXPECT_EQ(child->GetValue("Undefined", false), "from root");

    bool ok = false;
    EXPECT_EQ(child->ResolveAllNames("[OnlyRoot]/[Shared]/[OnlyChild]", ok), "r/child/c");
    EXPECT_TRUE(ok);

    auto other = std::make_shared<MetaVariablesManager>();
    other->SetValue("OnlyRoot", "other");
    // Replacing the parent takes effect at once: OnlyRoot was already read twice through the old
    // parent, yet the child must not have kept a copy of r.
    child->SetParent(other);
    EXPECT_EQ(child->GetValue("OnlyRoot", false), "other");
}

TEST(MetaVariablesManager, ASearcherIsAskedOnceAndCachedUntilReset)
{
    MetaVariablesManager environment;
    auto refreshable = AddTableSearcher(environment, {"Registry"}, true, {{"Registry", "r1"}});
    auto fixed = AddTableSearcher(environment, {"Folder"}, false, {{"Folder", "/opt"}});
    environment.SetValue("Assigned", "a");

    // Three rounds with a call count of one show that the first round searches and the other two
    // use the stored value.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(environment.GetValue("Registry", false), "r1");
        EXPECT_EQ(environment.GetValue("Folder", false), "/opt");
    }
    EXPECT_EQ(refreshable->Calls("Registry"), 1);
    EXPECT_EQ(fixed->Calls("Folder"), 1);

    // Changing the table alone changes nothing for the environment. After the reset only Registry
    // is searched again, raising its count to 2; Folder is not refreshable and keeps count 1, and
    // Assigned has no searcher to restore it, so it must survive.
    refreshable->SetTable({{"Registry", "r2"}});
    environment.ResetValues();
    EXPECT_EQ(environment.GetValue("Registry", false), "r2");
    EXPECT_EQ(environment.GetValue("Folder", false), "/opt");
    EXPECT_EQ(environment.GetValue("Assigned", false), "a");
    EXPECT_EQ(refreshable->Calls("Registry"), 2);
    EXPECT_EQ(fixed->Calls("Folder"), 1);
}

TEST(MetaVariablesManager, OnlyLookupRunsNoSearcherAnywhere)
{
    auto root = std::make_shared<MetaVariablesManager>();
    auto rootSearcher = AddTableSearcher(*root, {"Os"}, false, {{"Os", "linux"}});
    auto child = std::make_shared<MetaVariablesManager>(root);
    auto childSearcher = AddTableSearcher(*child, {"Own"}, false, {{"Own", "x"}});

    EXPECT_TRUE(child->GetValue("Os", true).isNull());
    EXPECT_TRUE(child->GetValue("Own", true).isNull());
    // This has to be checked before the searching request below, which runs the root's searcher
    // and would make the sum 1.
    EXPECT_EQ(rootSearcher->TotalCalls() + childSearcher->TotalCalls(), 0);

    // A searched value stays where its searcher lives and is not copied into the child.
    EXPECT_EQ(child->GetValue("Os", false), "linux");
    EXPECT_EQ(root->GetValue("Os", true), "linux");
    EXPECT_EQ(child->GetValue("Os", true), "linux");
}

TEST(MetaVariablesManager, SearcherAnswersAreStoredWithTheRequestedEntrysSearcherAndFlags)
{
    MetaVariablesManager environment;
    // Declares Version only; answers Version and Path, and nothing at all for Missing.
    auto searcher =
        AddTableSearcher(environment, {"Version", "Missing"}, true, {{"Version", "1.2"}, {"Path", "/opt/x"}});
    // One search may answer more than was asked: this request also stores Path, which no one
    // declared, so the lookup on the next line finds it without another search.
    EXPECT_EQ(environment.GetValue("Version", false), "1.2");
    EXPECT_EQ(environment.GetValue("Path", true), "/opt/x");

    EXPECT_TRUE(environment.GetValue("Missing", false).isNull());
    EXPECT_TRUE(environment.GetValue("Missing", false).isNull());
    // A search that yields nothing is not remembered, so two requests for Missing cost two calls.
    // A variable that stays undefined is therefore searched again at each request.
    EXPECT_EQ(searcher->Calls("Missing"), 2);

    // Path was stored as refreshable with the searcher, so a reset searches it again.
    environment.ResetValues();
    EXPECT_TRUE(environment.GetValue("Path", true).isNull());
    EXPECT_EQ(environment.GetValue("Path", false), "/opt/x");
    // The count is 1 and not 2, since the first value of Path came along with the search for
    // Version and was never asked for by name.
    EXPECT_EQ(searcher->Calls("Path"), 1);
}

TEST(MetaVariablesManager, AssignmentsDetachAndTheLastSearcherWins)
{
    MetaVariablesManager environment;
    auto first = AddTableSearcher(environment, {"Name"}, true, {{"Name", "first"}});
    auto second = AddTableSearcher(environment, {"Name"}, true, {{"Name", "second"}});
    EXPECT_EQ(environment.GetValue("Name", false), "second");
    // Registering a second searcher for the same name replaces the first, which is then never
    // asked, not even as a fallback.
    EXPECT_EQ(first->TotalCalls(), 0);

    environment.SetValue("Name", "assigned");
    environment.ResetValues(); // the assignment cleared the refreshable flag
    EXPECT_EQ(environment.GetValue("Name", false), "assigned");

    // Assigning null does not bring the searcher back. The value reads as null and the call count
    // stays at the single search made before the assignment.
    environment.SetValue("Name", QVariant());
    EXPECT_TRUE(environment.GetValue("Name", false).isNull());
    EXPECT_EQ(second->TotalCalls(), 1);

    environment.UnsetValue("Name");
    // Removing a name that was never set must be harmless.
    environment.UnsetValue("NeverSet");
    EXPECT_TRUE(environment.GetValue("Name", true).isNull());
}

TEST(MetaVariablesManager, GetAllValuesListsExactlyThePersistentVariables)
{
    auto root = std::make_shared<MetaVariablesManager>();
    root->SetValue("FromParent", "p");
    MetaVariablesManager environment(root);
    // The last argument is what puts a variable into GetAllValues. InstallDir is set without it
    // and Searched comes from a searcher, so neither may appear in the result.
    environment.SetValue("NEED_VS2022_INTEGRATION", "1", {}, false, true);
    environment.SetValue("userLogFilePath", QVariant(), {}, false, true);
    // A persistent variable with a null value is listed with what the parent holds, here p.
    // userLogFilePath has no value in either environment and is listed as empty text instead of
    // being left out.
    environment.SetValue("FromParent", QVariant(), {}, false, true);
    environment.SetValue("InstallDir", "/opt/T");
    AddTableSearcher(environment, {"Searched"}, false, {{"Searched", "s"}});

    const QHash<QString, QString> expected{
        {"NEED_VS2022_INTEGRATION", "1"}, {"userLogFilePath", ""}, {"FromParent", "p"}};
    EXPECT_EQ(environment.GetAllValues(), expected);
}

// A searcher whose parameters name one of its own variables asks the environment for it while it runs;
// the nested request is refused instead of running the searcher again without end.
TEST(MetaVariablesManager, ASearcherAskingForItsOwnVariableIsRefused)
{
    LogCapture log;
    MetaVariablesManager environment;
    auto searcher = AddTableSearcher(environment, {"FilePath", "FileVersion"}, false, {});
    // The request for FileVersion runs this hook, which asks for FilePath. That name belongs to
    // the same, still running searcher, so the request is refused, ok becomes false and the hook
    // answers unresolved.
    searcher->SetHook([&environment](const QString& name) {
        bool ok = true;
        const QString folder = environment.ResolveAllNames("[FilePath]/bin", ok);
        return QHash<QString, QVariant>{{name, ok ? folder : QStringLiteral("unresolved")}};
    });

    EXPECT_EQ(environment.GetValue("FileVersion", false), "unresolved");
    // The refused request must not count as a call; a count of 2 would mean that the searcher was
    // entered again.
    EXPECT_EQ(searcher->TotalCalls(), 1);
    EXPECT_TRUE(
        log.Contains("<MetaVariablesManager> Searcher 'TableSearcher' asked for 'FilePath' while it is "
                     "searching; the variable is treated as undefined."));
    EXPECT_TRUE(log.Contains("<MetaVariablesManager> Cannot resolve variable 'FilePath'. Resolving stops."));

    // The refusal lasts only while the searcher runs.
    searcher->SetHook({});
    searcher->SetTable({{"FilePath", "/opt/f"}});
    EXPECT_EQ(environment.GetValue("FilePath", false), "/opt/f");
}

TEST(MetaVariablesManager, SearcherExceptionsPassThroughAndDoNotBlockTheSearcher)
{
    MetaVariablesManager environment;
    auto searcher = AddTableSearcher(environment, {"Flaky"}, false, {});
    // The return type is spelled out because the body only throws, and the compiler would
    // otherwise deduce void.
    searcher->SetHook([](const QString&) -> QHash<QString, QVariant> { throw std::runtime_error("broken"); });
    bool ok = true;
    EXPECT_THROW(environment.ResolveAllNames("[Flaky]", ok), std::runtime_error);

    // With the hook removed the table answers again. If the exception had left the searcher marked
    // as running, this request would be refused and yield null.
    searcher->SetHook({});
    searcher->SetTable({{"Flaky", "fine"}});
    EXPECT_EQ(environment.GetValue("Flaky", false), "fine");
}

TEST(MetaVariablesManager, LogsTheLookupPath)
{
    LogCapture log;
    auto root = std::make_shared<MetaVariablesManager>();
    MetaVariablesManager child(root);
    child.GetValue("Nothing", false);
    child.GetValue("Nothing", true);
    // The whole list is compared, so wording, order and number of messages all matter. The first
    // four entries belong to the searching request, which passes from child to root, and the other
    // five to the lookup-only request.
    const QStringList expected{
        "<MetaVariablesManager> Requested value for 'Nothing' (onlyLookup==False).",
        "<MetaVariablesManager> Var 'Nothing' is not defined, moving to look in the parent environment",
        "<MetaVariablesManager> Requested value for 'Nothing' (onlyLookup==False).",
        "<MetaVariablesManager> Var 'Nothing' is not defined. Searcher is not set. Parent is not set. "
        "Returning "
        "empty value.",
        "<MetaVariablesManager> Requested value for 'Nothing' (onlyLookup==True).",
        "<MetaVariablesManager> Value for 'Nothing' variable is not defined.",
        "<MetaVariablesManager> Moving to look for 'Nothing' in the parent environment (only lookup).",
        "<MetaVariablesManager> Requested value for 'Nothing' (onlyLookup==True).",
        "<MetaVariablesManager> Value for 'Nothing' variable is not defined.",
    };
    EXPECT_EQ(log.Messages(), expected);
}

} // namespace
