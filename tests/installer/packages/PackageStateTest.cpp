/*
 * Writes the install state of a studio package to a file, reads it back through a fresh package
 * and compares the entries by object id. A component's entry comes from its node once a graph has
 * been loaded, and otherwise from the state that was recorded before, so the tests differ mainly
 * in what they load before writing. Other tests feed in state files with unusual or broken
 * contents and check what the product makes of them. The last two work as a pair: one runs as a
 * child process that writes without end, the other kills it and checks that a complete file
 * remains.
 */
#include "core/manifest/PackageState.h"
#include "core/constants/NameConstants.h"
#include "core/exception/CoreException.h"
#include "core/log/Log.h"
#include "core/manifest/StateManifest.h"
#include "core/manifest/reader/ManifestLoader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/packages/Package.h"
#include "installer/packages/Product.h"
#include "installer/packages/UnifiedObjectsPool.h"
#include "tests/installer/packages/StudioPackageTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SelfTestChild.h"
#include "tests/support/StudioFixture.h"
#include "tests/support/StudioPackage.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <map>

using namespace BramoInstaller;
using InstallClient::ComponentNode;
using InstallClient::Package;
using InstallClient::Product;
using TestSupport::LogCapture;
using TestSupport::StudioPackage;

namespace {

// An unreadable file gives an empty array, which then fails the comparisons of the tests.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The part of a state entry that the tests compare, taken out of the manifest types so that whole
// maps can be checked at once.
struct Recorded
{
    QString type;
    bool installed = false;
    QString installDir;
    // Needs 64 bits: the fixture's core has 2147483648 bytes, one more than a signed 32-bit number
    // can hold.
    qint64 installSize = 0;

    bool operator==(const Recorded& other) const
    {
        return type == other.type && installed == other.installed && installDir == other.installDir &&
               installSize == other.installSize;
    }
};

// Found by GoogleTest through its name; it makes a failed comparison of two maps readable.
void PrintTo(const Recorded& entry, std::ostream* out)
{
    *out << entry.type.toStdString() << (entry.installed ? " installed in " : " not installed ")
         << entry.installDir.toStdString() << " " << entry.installSize;
}

// The entries of a state file as the reader gives them, by object id.
std::map<QString, Recorded> EntriesOf(const DataModel::StateManifest& state)
{
    std::map<QString, Recorded> entries;
    for (const DataModel::PackageState& entry : state.GetPackages()) {
        // Entries are assigned by id, so two with the same id would become one. A test that relies
        // on the count, such as the last one, counts distinct objects.
        entries[entry.GetObjectId()] = {DataModel::ManifestTypeToString(entry.GetType()),
                                        entry.GetInstallState() == DataModel::InstallState::Installed,
                                        entry.GetInstallDir(), entry.GetInstallSize()};
    }
    return entries;
}

// What the studio fixture's state.json records.
std::map<QString, Recorded> FixtureEntries()
{
    // The runtime and eclipse ids have no language part because those two components are not bound
    // to a language. The product has no entry here, which several tests below build on.
    return {{"bramo.runtime,v=24.0.3", {"rpm", true, "/opt/bramo/runtime", 157286400}},
            {"bramo.studio.core,v=24.1.0.118,l=en-us", {"tgz", true, "/opt/bramo/studio/core", 2147483648}},
            {"bramo.studio.docs,v=24.1.0.118,l=en-us", {"zip", false, "", 0}},
            {"bramo.studio.eclipse,v=24.1.0.118", {"cup", true, "/opt/bramo/studio", 6291456}}};
}

class PackageStateTest : public TestSupport::StudioPackageTest
{
protected:
    // Reads with a new package each time, so the result shows what the file holds and not what the
    // writer still has in memory. A file that does not load fails the check and gives an empty
    // map, so nothing is read through a null pointer.
    static std::map<QString, Recorded> ReadBack(const QString& path)
    {
        Package reader(path, {});
        reader.LoadStateManifest(path);
        EXPECT_NE(reader.GetStateManifest(), nullptr) << path.toStdString();
        return reader.GetStateManifest() ? EntriesOf(*reader.GetStateManifest())
                                         : std::map<QString, Recorded>{};
    }
};

TEST_F(PackageStateTest, TheWrittenStateRecordsEveryComponentAndReadsBackEqual)
{
    Package* package = LoadStudio(false);
    Product product(package, package->GetPackages().front().get());
    // The nodes taken below, the graph's root among them, come from this graph, so it must be
    // loaded first.
    ASSERT_EQ(product.LoadGraph(), Core::ReturnCode::Success);
    ComponentNode* core = Node(package, "bramo.studio.core", "24.1.0.118", "en-us");
    ComponentNode* top = product.GetGraph()->root;
    // Both nodes get the same two sizes, so the result tells which was used: the core must record
    // its own 1000, the product the 5000 that includes its children.
    for (ComponentNode* node : {core, top}) {
        node->installState = InstallClient::ComponentData::Installed;
        node->installationSizeOwn = 1000;
        node->installationSizeOwnPlusChildren = 5000;
    }
    // The install folder is recorded from the variables of each node, so the two nodes get
    // different folders.
    core->metaVariables->SetValue(Core::Constants::InstallDir, "/opt/studio/core");
    top->metaVariables->SetValue(Core::Constants::InstallDir, "/opt/studio");
    package->GetEnvironment()->SetValue("EclipsePath", "/opt/eclipse", {}, false, true);
    package->GetEnvironment()->SetValue("EclipseUIPath", "/opt/eclipse", {}, false, false);

    LogCapture log;
    const QString path = root.Path("written/state.json");
    ASSERT_EQ(package->WriteStateManifest(path), Core::ReturnCode::Success);
    EXPECT_TRUE(log.Contains("Start writing state manifest '" + path + "'."));

    const QByteArray text = ReadBytes(path);
    // Compared as bytes because a parsed object no longer shows the order of the keys or the
    // indentation.
    EXPECT_TRUE(text.startsWith("{\n    \"id\": \"bramo.studio.product\",\n    \"version\": \"24.1.0.118\",\n"
                                "    \"type\": \"statemanifest\",\n    \"manifestVersion\": \"1.0.0.0\",\n"))
        << text.left(200).toStdString();
    const QJsonObject json = QJsonDocument::fromJson(text).object();
    // No earlier state was loaded, so this write is the first one and both dates are the same.
    EXPECT_EQ(json.value("installDate"), json.value("modifyDate"));
    // The two variables differ in the last argument of SetValue: with true the value is kept in
    // the file, with false it is left out.
    EXPECT_EQ(json.value("settings").toObject(), (QJsonObject{{"EclipsePath", "/opt/eclipse"}}));
    // A component that is not installed records neither folder nor size.
    EXPECT_TRUE(
        text.contains("\"id\": \"bramo.runtime\",\n            \"version\": \"24.0.3\",\n"
                      "            \"type\": \"rpm\",\n            \"installState\": \"NotInstalled\"\n"))
        << text.toStdString();

    // Five entries, one for each of the four components and one for the product. Only the two
    // nodes changed above count as installed.
    const std::map<QString, Recorded> expected{
        {"bramo.runtime,v=24.0.3", {"rpm", false, "", 0}},
        {"bramo.studio.core,v=24.1.0.118,l=en-us", {"tgz", true, "/opt/studio/core", 1000}},
        {"bramo.studio.docs,v=24.1.0.118,l=en-us", {"zip", false, "", 0}},
        {"bramo.studio.eclipse,v=24.1.0.118", {"cup", false, "", 0}},
        // The product records itself with its children.
        {"bramo.studio,v=24.1.0.118,l=en-us", {"product", true, "/opt/studio", 5000}}};
    EXPECT_EQ(ReadBack(path), expected);

    // Given a folder, the package makes its own subfolder from id, version and language and writes
    // state.json there, with the same entries.
    EXPECT_EQ(package->WriteStateManifestToFolder(root.Path("cache")), Core::ReturnCode::Success);
    EXPECT_EQ(ReadBack(root.Path("cache/bramo.studio.product,v=24.1.0.118,l=en-us/state.json")), expected);
}

TEST_F(PackageStateTest, ComponentsNoGraphReachedKeepTheirRecordedStateAndTheInstallDateStays)
{
    // The package starts with the fixture's recorded state, and no graph is loaded, so the nodes
    // have no state of their own to offer.
    Package* package = LoadStudio(true);
    ASSERT_NE(package->GetStateManifest(), nullptr);
    const QString path = root.Path("state/state.json");
    ASSERT_EQ(package->WriteStateManifest(path), Core::ReturnCode::Success);

    std::map<QString, Recorded> expected = FixtureEntries();
    // The fixture records nothing about the product, so it is written as a new entry that is not
    // installed.
    expected["bramo.studio,v=24.1.0.118,l=en-us"] = {"product", false, "", 0};
    EXPECT_EQ(ReadBack(path), expected);
    const QJsonObject json = QJsonDocument::fromJson(ReadBytes(path)).object();
    // The install date is carried over from the loaded state, while the modification date must
    // move on from the recorded one.
    EXPECT_EQ(json.value("installDate").toString(), "2024-06-01T09:15:00Z");
    EXPECT_NE(json.value("modifyDate").toString(), "2024-06-03T17:40:00Z");
}

TEST_F(PackageStateTest, AComponentWhoseManifestFailsKeepsItsRecordedEntry)
{
    Package* package = LoadStudio(true);
    // Neither manifest can be read any more: the runtime has a recorded entry, the product has none.
    ASSERT_TRUE(QFile::remove(studio->ComponentManifestPath("bramo.runtime") + ".sig"));
    // The signatures go after loading the package but before any graph has read the component
    // manifests, so the write is the first to need them and fails on both.
    ASSERT_TRUE(QFile::remove(studio->ComponentManifestPath("bramo.studio") + ".sig"));

    LogCapture log;
    const QString path = root.Path("state/state.json");
    ASSERT_EQ(package->WriteStateManifest(path), Core::ReturnCode::Success);
    // Exactly the four recorded entries remain: the runtime keeps the old one, and the product,
    // without a manifest or an entry, is left out. The write as a whole still succeeds.
    EXPECT_EQ(ReadBack(path), FixtureEntries());
    EXPECT_TRUE(
        log.Contains("Keeping the recorded state of 'bramo.runtime,v=24.0.3', its manifest cannot be read"));
    // One node is skipped, not two, since the runtime falls back to its recorded entry.
    EXPECT_EQ(log.Messages()
                  .filter("Skipping node for state saving. Reason: 'Failed to load manifest file.")
                  .size(),
              1);
}

TEST_F(PackageStateTest, InstallStatesReadInAnyLetterCaseAndUpdateTheProduct)
{
    // The last field is the word the log uses for the state, in lower case however the file spells
    // it.
    struct Case
    {
        const char* text;
        bool installed;
        const char* logged;
    };
    const Case cases[] = {{"INSTALLED", true, "installed"},
                          {"Installed", true, "installed"},
                          {"NotInstalled", false, "notinstalled"},
                          {"notINSTALLED", false, "notinstalled"}};
    // One package serves all cases, so each load must also replace the state of the case before.
    Package* package = LoadStudio(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString path = root.Path("cases/state.json");
        // A minimal state file with the product as its only entry. It always carries a folder and
        // a size, also when the state is NotInstalled, so the checks below show which of them are
        // taken over.
        TestSupport::WriteFile(path,
                               QStringLiteral(R"({"id":"p","version":"1.0","type":"statemanifest",)"
                                              R"("packages":[{"id":"bramo.studio","version":"24.1.0.118",)"
                                              R"("language":"en-us","type":"product","installState":"%1",)"
                                              R"("installDir":"/opt/studio","installSize":77}]})")
                                   .arg(c.text)
                                   .toUtf8());
        LogCapture log;
        package->LoadStateManifest(path);
        ASSERT_NE(package->GetStateManifest(), nullptr);
        EXPECT_TRUE(log.Contains(
            QStringLiteral("Package 'bramo.studio' status from state.json is %1").arg(c.logged)));

        // A new product for each case, so nothing is left from the last one. It learns its state
        // and its size from the package in two separate calls.
        Product product(package, package->GetPackages().front().get());
        package->UpdateProductState(&product);
        package->UpdateProductInstalledSize(&product);
        EXPECT_EQ(product.IsInstalled(), c.installed);
        EXPECT_EQ(product.GetInstallDir(), "/opt/studio");
        // The folder is taken over in both states, but the size counts only for an installed
        // product: 77 becomes 0 for NotInstalled.
        EXPECT_EQ(product.GetSize(), c.installed ? 77 : 0);
        EXPECT_TRUE(log.Contains(QStringLiteral("Product state is found: %1").arg(c.logged)));
    }
}

TEST_F(PackageStateTest, AStateFileThatCannotBeReadCountsAsNothingRecordedAndStaysUntilAWrite)
{
    // Four ways to fail: JSON that breaks off, a manifest of another type, a date that is none,
    // and an install state that does not exist.
    const char* const broken[] = {
        "{\"id\": \"p\", \"version\": \"1.0\", \"type\": \"statemanifest\", \"packages\": [",
        R"({"id":"p","version":"1.0","type":"contentmanifest"})",
        R"({"id":"p","version":"1.0","type":"statemanifest","installDate":"yesterday"})",
        R"({"id":"p","version":"1.0","type":"statemanifest","packages":[{"id":"bramo.studio",)"
        R"("version":"24.1.0.118","language":"en-us","type":"product","installState":"Broken"}]})",
    };
    Package* package = LoadStudio(true);
    // A valid state is loaded first, so the null expected in the loop proves that a failed load
    // drops it.
    ASSERT_NE(package->GetStateManifest(), nullptr);
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        const QString path = root.Path("broken/state.json");
        TestSupport::WriteFile(path, text);
        LogCapture log;
        package->LoadStateManifest(path);
        EXPECT_EQ(package->GetStateManifest(), nullptr);
        // The failure is reported as one logged error, and the call itself returns normally.
        EXPECT_EQ(log.LeveledMessages().filter("ERROR : State manifest loading failed: ").size(), 1);
        // The reader's own message, as it is.
        QString reason;
        // The package logs the failure instead of passing it on, so the same file is loaded
        // directly here to learn the reader's wording.
        try {
            DataModel::LoadManifest<DataModel::StateManifest>(path);
        } catch (const Core::CoreException& failure) {
            reason = failure.GetMessage();
        }
        ASSERT_FALSE(reason.isEmpty());
        // The lines are joined again so that a reason of more than one line can still be found.
        EXPECT_TRUE(
            log.Lines().join('\n').contains(QStringLiteral("State manifest loading failed: ") + reason))
            << log.Messages().join('\n').toStdString();
        // Loading must not repair, empty or remove the broken file; this is checked before the
        // write below replaces it.
        EXPECT_EQ(ReadBytes(path), QByteArray(text));

        // Nothing counts: the product is not installed, and components keep no earlier entries.
        Product product(package, package->GetPackages().front().get());
        package->UpdateProductState(&product);
        EXPECT_FALSE(product.IsInstalled());
        ASSERT_EQ(package->WriteStateManifest(path), Core::ReturnCode::Success);
        // After the write the same path holds a readable file in which nothing is installed, so
        // the fixture's entries have not come back.
        for (const auto& [id, entry] : ReadBack(path)) {
            EXPECT_FALSE(entry.installed) << id.toStdString();
        }
    }
}

// The child of the test below: writes a large state again and again until it is killed.
TEST(StateWriterChild, WritesTheStateUntilKilled)
{
    // The loop at the end has no exit of its own, so an ordinary run of all tests must not enter
    // it.
    if (!TestSupport::IsTestChild()) {
        GTEST_SKIP() << "runs only as the writer of another test";
    }
    // The package and the target path come from the environment that the parent test sets up for
    // this process.
    Package package(qEnvironmentVariable("BRAMO_TEST_PACKAGE"), {});
    package.LoadContent();
    // 20000 values of 100 characters make at least two million characters, so a write takes long
    // enough for a kill to fall into it.
    for (int i = 0; i < 20000; ++i) {
        package.GetEnvironment()->SetValue(QStringLiteral("setting%1").arg(i), QString(100, QChar('x')), {},
                                           false, true);
    }
    const QString path = qEnvironmentVariable("BRAMO_TEST_STATE");
    // The round number changes on every pass, so no write has the same content as the one before.
    for (int round = 0;; ++round) {
        package.GetEnvironment()->SetValue("round", QString::number(round), {}, false, true);
        ASSERT_EQ(package.WriteStateManifest(path), Core::ReturnCode::Success);
        if (round == 0) {
            // Tells the parent that one large write is complete. Output to a pipe is buffered in
            // blocks, so without the flush the word might not arrive while the loop runs.
            std::printf("written\n");
            std::fflush(stdout);
        }
    }
}

TEST_F(PackageStateTest, AWriterKilledInTheMiddleLeavesTheLastCompleteFile)
{
    Package* package = LoadStudio(false);
    const QString path = root.Path("killed/state.json");
    // Puts a complete file at the path before any child starts, so there is something to lose from
    // the first kill on.
    ASSERT_EQ(package->WriteStateManifest(path), Core::ReturnCode::Success);
    // The different delays move the kill to different moments of the child's write loop.
    for (int delayMs : {0, 7, 23, 61}) {
        SCOPED_TRACE(delayMs);
        QProcess writer;
        // Starts from the full system environment and adds to it, so the child finds its libraries
        // and settings as the parent did.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BRAMO_TEST_CHILD", "1");
        environment.insert("BRAMO_TEST_PACKAGE", studio->ManifestPath());
        environment.insert("BRAMO_TEST_STATE", path);
        writer.setProcessEnvironment(environment);
        // Runs this same test program again, with a filter that lets only the writer test through.
        writer.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=StateWriterChild.*"});
        bool written = false;
        // GoogleTest prints lines of its own first, so reading goes on until the word appears. The
        // wait returns false when time runs out or the child ends, which leads to the assertion
        // below.
        while (!written && writer.waitForReadyRead(TestSupport::PatientWaitMs)) {
            written = writer.readAllStandardOutput().contains("written");
        }
        ASSERT_TRUE(written) << writer.readAllStandardError().toStdString();
        QThread::msleep(static_cast<unsigned long>(delayMs));
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        // The child must be gone before the file is read, or it could still be changing it.
        // SIGKILL cannot be caught, so the child has no chance to finish or tidy up.
        writer.waitForFinished(TestSupport::PatientWaitMs);

        Package reader(studio->ManifestPath(), {});
        reader.LoadStateManifest(path);
        ASSERT_NE(reader.GetStateManifest(), nullptr);
        // Loading at all proves that the JSON is whole; the five entries, four components and the
        // product, prove that nothing is lacking.
        EXPECT_EQ(EntriesOf(*reader.GetStateManifest()).size(), 5u);
    }
}

} // namespace
