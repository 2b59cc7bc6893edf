/*
 * Exercises changing a product's installation directory: who moves along, which requests are
 * refused, and what is reported back. The fixture builds a four-component graph, runs the
 * directory filters over it and connects the setter's worker to signals. A test sends a path
 * through Request, which drains the worker and returns the recorded answer, and then compares it
 * with the nodes' "InstallDir" variables, the log and a statistics field. The setter must be
 * initialized with the instances before the first request, which SetUp does by signal.
 */
#include "installer/filters/InstallationDirectorySetter.h"
#include "core/exception/CoreException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/statistics/StatisticsFields.h"
#include "core/utils/PathUtils.h"
#include "installer/filters/InstallationDirectoryFilter.h"
#include "installer/filters/LockInstallationDirectoryFilter.h"
#include "tests/installer/filters/CacheRegistration.h"
#include "tests/installer/workers/EngineRequests.h"
#include "tests/installer/workers/WorkerThread.h"
#include "tests/support/CacheFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TableSearcher.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace BramoInstaller;
using InstallClient::ComponentNode;
using InstallClient::InstallationDirectorySetter;
using InstallClient::SetLocationStatus;
using TestSupport::ComponentFolders;
using TestSupport::LogCapture;

namespace {

// Holds the four arguments of the finished signal, in the signal's order, so that the lambda in
// SetUp can store them with a plain brace list.
struct Answer
{
    QString previous;
    QString requested;
    QString symbolsMessage;
    SetLocationStatus status;
};

// "[1.0]" accepts exactly version 1.0, the version the components below are added with.
QString Dep(const QString& id)
{
    return ComponentFolders::Dependency(id, "[1.0]", "required");
}

// The same path serves perMachine and perUser, so the expected folders do not depend on the
// installation scope.
QString InstallDirMember(const QString& id, const QString& path, const QString& restrictions = {})
{
    // The three values go in through one arg call, which replaces the markers in a single pass. A
    // percent sign inside a value, as in the restrictions "#%", is therefore not taken for a
    // marker.
    return QStringLiteral(R"("installDir":{"id":"%1","linux":{"perMachine":"%2","perUser":"%2",)"
                          R"("notAllowedSymbols":"%3"}})")
        .arg(id, path, restrictions);
}

// A product whose root and "app" install into "<scratch>/studio", "tools" into a folder of its own and
// "old" (same directory id as the root) was installed earlier into a folder of its own. The directory
// filters of the engine give every component its "InstallDir" first, as they do after loading.
class InstallationDirectorySetterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ComponentNode* root = product.AddProduct(
            "product", ComponentFolders::Dependencies({Dep("app"), Dep("tools"), Dep("old")}) + "," +
                           InstallDirMember("studio.root", Folder("studio"), "#%"));
        // "app" and "old" share the directory id of the root, whose path wins over theirs: "app"
        // ends up in "studio". A folder called "ignored" in a result would mean that the
        // component's own path was used.
        product.Add("app", "1.0", InstallDirMember("studio.root", Folder("ignored")));
        product.Add("tools", "1.0", InstallDirMember("tools.dir", Folder("tools")));
        product.Add("old", "1.0", InstallDirMember("studio.root", Folder("ignored")));
        product.Build(root);
        InstallClient::InstallationDirectoryFilter(&product.graph).Execute();
        InstallClient::LockInstallationDirectoryFilter(&product.graph, nullptr, nullptr).Execute();
        ComponentNode* old = product.Node("old");
        // The lock and the folder are written after both filters have run, so these are the last
        // values "old" receives. It keeps the root's directory id but stands in another folder,
        // which is what lets the tests tell a shared id from a shared folder.
        old->installDirLocked = true;
        old->metaVariables->SetValue("InstallDir", Folder("old-install"));

        // The folder of the instance "second" has to exist before the instances are read from
        // "installer". A later test puts a database for that instance under "pm/db".
        ASSERT_TRUE(QDir().mkpath(Folder("installer/instances/second")));
        instances = std::make_unique<Core::Utils::LocationInstances>(QDir(Folder("installer")));
        instances->InitPackageManagerInstances(QDir(Folder("pm/cache")), QFileInfo(Folder("pm/db/cache.db")));

        QObject::connect(&requests, &TestSupport::EngineRequests::InitializeDirectorySetter, worker.Get(),
                         &InstallationDirectorySetter::Initialize);
        QObject::connect(&requests, &TestSupport::EngineRequests::InstallationDirectorySetRequested,
                         worker.Get(), &InstallationDirectorySetter::SetInstallationDirectory);
        QObject::connect(
            worker.Get(), &InstallationDirectorySetter::SetInstallationDirectoryFinished, &requests,
            [this](QString previous, QString requested, QString message, SetLocationStatus status) {
                answers.push_back({previous, requested, message, status});
            });
        // Sent before any test can send a request. Qt delivers queued events of the same priority
        // to one receiver in the order they were posted, so the setter is initialized first
        // without a Drain here.
        Q_EMIT requests.InitializeDirectorySetter(instances.get(), &currentInstance);
        // The statistics fields are reached through free functions and outlive the fixture.
        // Resetting this one keeps a "1" from an earlier test out of the next.
        Core::Stat::RegField({"installPathChanged", "0"});
    }

    // Joins the text without normalising it, so a path such as "elsewhere/./studio" reaches the
    // setter as written.
    QString Folder(const QString& name) const { return product.Directory() + "/" + name; }
    QString InstallDirOf(const QString& id)
    {
        return product.Node(id)->metaVariables->GetValue("InstallDir", true).toString();
    }
    // The order is product, app, tools, old, and the expected lists in the tests rely on it.
    QStringList InstallDirs()
    {
        return {InstallDirOf("product"), InstallDirOf("app"), InstallDirOf("tools"), InstallDirOf("old")};
    }
    Answer Request(const QString& path) { return RequestOn(&product.graph, path); }
    /// One request through the worker thread; its one answer.
    Answer RequestOn(InstallClient::ComponentGraph* graph, const QString& path)
    {
        // Remembering the count lets the check below notice a request that got no answer as well
        // as one that got two.
        const std::size_t before = answers.size();
        Q_EMIT requests.InstallationDirectorySetRequested(graph, path);
        worker.Drain();
        // An EXPECT, because gtest's ASSERT macros can only be used in functions that return void.
        EXPECT_EQ(answers.size(), before + 1) << "one answer per request";
        // Calling back() on an empty vector is undefined, so a request that went unanswered as the
        // first one yields a blank Answer after the failure is recorded.
        return answers.empty() ? Answer{} : answers.back();
    }
    QString PathChangedField() { return Core::Stat::FieldsSnapshot().value("installPathChanged"); }

    TestSupport::ProductGraphFixture product;
    std::unique_ptr<Core::Utils::LocationInstances> instances;
    // Its address is passed to the worker together with that of instances. Both are declared above
    // worker, so they are destroyed after it.
    Core::Utils::BaseInstance currentInstance{QString()};
    TestSupport::EngineRequests requests;
    TestSupport::WorkerThread<InstallationDirectorySetter> worker;
    std::vector<Answer> answers;
};

TEST_F(InstallationDirectorySetterTest, TheRootAndComponentsSharingItsFolderMoveOthersKeepTheirs)
{
    LogCapture log;
    // The "." segment is there on purpose: the answer and the variables must carry the cleaned
    // path "elsewhere/studio", while the parent folder need not exist.
    const Answer answer = Request(Folder("elsewhere/./studio"));

    EXPECT_EQ(answer.status, SetLocationStatus::Changed);
    EXPECT_EQ(answer.previous, Folder("studio"));
    EXPECT_EQ(answer.requested, Folder("elsewhere/studio"));
    EXPECT_TRUE(answer.symbolsMessage.isEmpty());
    // "app" stood in the root's old folder and follows it. "tools" has a folder of its own, and
    // "old" is locked elsewhere although it shares the root's directory id.
    EXPECT_EQ(InstallDirs(), (QStringList{Folder("elsewhere/studio"), Folder("elsewhere/studio"),
                                          Folder("tools"), Folder("old-install")}));
    EXPECT_EQ(PathChangedField(), "1");
    EXPECT_TRUE(log.Contains(QStringLiteral("Changed installation directory from '%1' to '%2'.")
                                 .arg(Folder("studio"), Folder("elsewhere/studio"))));
}

TEST_F(InstallationDirectorySetterTest, ALockedRootRefusesEveryRequestNamingTheProductThatHoldsIt)
{
    ComponentNode* root = product.graph.root;
    root->installDirLocked = true;
    // An empty lockingProduct stands for a lock without a known product and expects the shorter
    // message. The second case asks for the folder the product already has, and a locked root
    // refuses even that.
    struct Case
    {
        QString lockingProduct;
        QString requested;
        QString message;
    } cases[] = {
        {{}, Folder("new"), "Cannot change installation directory to '%1', because it is locked to '%2'."},
        {{}, Folder("studio"), "Cannot change installation directory to '%1', because it is locked to '%2'."},
        {"installed.product", Folder("new"),
         "Cannot change the installation directory to '%1'. It is locked to '%2' because there is a product "
         "'installed.product' installed there."},
    };
    for (const Case& testCase : cases) {
        // Written for each case, also when empty, so that no product name is carried over from the
        // case before.
        root->metaVariables->SetValue("ProductLockDirectory", testCase.lockingProduct);
        LogCapture log;
        const Answer answer = Request(testCase.requested);
        EXPECT_EQ(answer.status, SetLocationStatus::FailedDirectoryLocked);
        EXPECT_EQ(answer.previous, Folder("studio"));
        EXPECT_TRUE(log.Contains(testCase.message.arg(testCase.requested, Folder("studio"))))
            << testCase.requested.toStdString();
    }
    // The refusals must leave the sharing component and the statistics field as SetUp left them.
    EXPECT_EQ(InstallDirOf("app"), Folder("studio"));
    EXPECT_EQ(PathChangedField(), "0");
}

TEST_F(InstallationDirectorySetterTest, AFolderRecordedInTheCacheDatabaseLocksTheProductThere)
{
    // Drops the folders assigned in SetUp for the two nodes under "studio.root", so that the lock
    // filter has to supply the recorded folder itself.
    for (ComponentNode* node : {product.graph.root, product.Node("app")}) {
        node->metaVariables->UnsetValue("InstallDir");
    }
    TestSupport::CacheRegistration cache(Folder("cache.db"));
    cache.Register("installed.product", "1.0", "", "product", "studio.root", "/srv/recorded/studio", {});
    // The component is recorded under its product in the same folder. The message has to name
    // "installed.product" and not this component.
    cache.Register("installed.component", "2.0", "", "component", "studio.root", "/srv/recorded/studio",
                   "installed.product");
    InstallClient::LockInstallationDirectoryFilter(&product.graph, &cache.database, nullptr).Execute();
    // Without the lock the request below would test an ordinary move, so the test stops here if
    // the filter did not set it.
    ASSERT_TRUE(product.graph.root->installDirLocked);

    LogCapture log;
    const Answer answer = Request(Folder("new"));
    EXPECT_EQ(answer.status, SetLocationStatus::FailedDirectoryLocked);
    EXPECT_EQ(answer.previous, "/srv/recorded/studio");
    EXPECT_TRUE(log.Contains("It is locked to '/srv/recorded/studio' because there is a product "
                             "'installed.product' installed there."));
}

TEST_F(InstallationDirectorySetterTest, AForbiddenCharacterIsRefusedWithTheUserVisibleMessage)
{
    LogCapture log;
    // The root forbids the characters "#%", and this path contains the first of them. One is
    // enough for a refusal, and the message then names the whole set, not just the character that
    // was found.
    const Answer answer = Request(Folder("my#studio"));
    EXPECT_EQ(answer.status, SetLocationStatus::NotAllowedSymbolsInPath);
    EXPECT_EQ(answer.symbolsMessage, Core::Utils::GetNotAllowedSymbolsMessage("#%"));
    EXPECT_FALSE(answer.symbolsMessage.isEmpty());
    // A refused path must not be stored, not even in part: the product still stands in its first
    // folder.
    EXPECT_EQ(InstallDirOf("product"), Folder("studio"));
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Change installation directory from '%1' to '%2' unsuccessful due "
                                    "to not allowed symbols in the path: '#%'.")
                         .arg(Folder("studio"), Folder("my#studio"))));
}

TEST_F(InstallationDirectorySetterTest, AFolderThatAnotherInstanceInstallsIntoIsRefused)
{
    // Mirrors the layout given in SetUp: the main database is "pm/db/cache.db", and the one of the
    // instance "second" lies below "instances/second" next to it.
    const QString database = Folder("pm/db/instances/second/cache.db");
    TestSupport::CreateCacheDatabase(database);
    TestSupport::RunSqlite(
        database, QStringLiteral("INSERT INTO install_dir VALUES (1, 'dir', '%1');").arg(Folder("taken")));

    LogCapture log;
    EXPECT_EQ(Request(Folder("taken")).status, SetLocationStatus::FailedDirectoryOccupied);
    EXPECT_TRUE(log.Contains("unsuccessful because the requested path is occupied by another instance."));
    EXPECT_EQ(InstallDirOf("product"), Folder("studio"));
    // The counterpart with a folder nobody has recorded. It shows that the refusal came from the
    // path and not from the mere existence of another instance.
    EXPECT_EQ(Request(Folder("free")).status, SetLocationStatus::Changed);
}

TEST_F(InstallationDirectorySetterTest, WithoutAGraphOrWhenAVariableFailsTheAnswerIsAnInternalError)
{
    // Has a pool but no root node, so there is no product whose folder could be moved. The loop
    // treats it the same as a null graph.
    InstallClient::ComponentGraph noRoot;
    noRoot.pool = &product.pool;
    // The cast gives both entries the same type, which the braced list needs for its element type
    // to be deduced.
    for (InstallClient::ComponentGraph* graph :
         {&noRoot, static_cast<InstallClient::ComponentGraph*>(nullptr)}) {
        const Answer answer = RequestOn(graph, Folder("new"));
        EXPECT_EQ(answer.status, SetLocationStatus::FailedInternalError);
        // With no product to read there is no previous folder to report, yet the requested one is
        // still echoed so that the receiver can match the answer.
        EXPECT_TRUE(answer.previous.isEmpty());
        EXPECT_EQ(answer.requested, Folder("new"));
    }

    auto failing = std::make_shared<TestSupport::TableSearcher>(product.graph.root->metaVariables.get(),
                                                                QStringList{"InstallDir"}, false,
                                                                QHash<QString, QVariant>());
    failing->SetHook([](const QString&) -> QHash<QString, QVariant> {
        throw Core::CoreException(QStringLiteral("registry is gone"));
    });
    // From here on, looking up the root's "InstallDir" fails with an engine exception. Its text
    // has to turn up in the log line, and the caller gets a status instead of the exception.
    product.graph.root->metaVariables->AddSearcher(failing);
    LogCapture log;
    const Answer answer = Request(Folder("new"));
    EXPECT_EQ(answer.status, SetLocationStatus::FailedInternalError);
    EXPECT_TRUE(answer.previous.isEmpty());
    EXPECT_TRUE(log.Contains(QStringLiteral("Cannot change installation directory to '%1', due to internal "
                                            "error 'registry is gone'")
                                 .arg(Folder("new"))));
    // Asks "app" rather than the product, whose own variable now throws. The failure must come
    // before any sharing component has been moved.
    EXPECT_EQ(InstallDirOf("app"), Folder("studio"));
}

TEST_F(InstallationDirectorySetterTest, AnEmptyRequestEmptiesTheSharedFolders)
{
    // An empty path is accepted as a change, not refused. It empties the root and "app", which
    // shares its folder, while "tools" and the locked "old" stay where they are.
    const Answer answer = Request(QString());
    EXPECT_EQ(answer.status, SetLocationStatus::Changed);
    EXPECT_TRUE(answer.requested.isEmpty());
    EXPECT_EQ(InstallDirs(), (QStringList{QString(), QString(), Folder("tools"), Folder("old-install")}));
}

} // namespace
