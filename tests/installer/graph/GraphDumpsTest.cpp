/*
 * Checks the two ways a component graph is written out for diagnosis: as a Graphviz file beside
 * the log, and as a list of component states in the log itself. The fixture builds the same graph
 * before each test, and a test then changes nodes or edges by hand and dumps it. A LogCapture has
 * to be alive during a dump, because without a log nothing is written. The dot files are compared
 * line by line and also given to the real dot program, so that broken quoting shows up as a failed
 * run.
 */
#include "installer/graph/GraphDumps.h"
#include "core/log/Log.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "installer/graph/GraphReset.h"
#include "installer/graph/Selection.h"
#include "tests/support/EventWait.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using InstallClient::ComponentNode;
using TestSupport::ComponentFolders;
using TestSupport::LogCapture;
using TestSupport::ProductGraphFixture;

namespace {

// The range comes last here because "[1.0]" serves for nearly every edge; only runtime's states
// its own.
QString Dep(const QString& id, const QString& type, const QString& visible, const QString& range = "[1.0]")
{
    return ComponentFolders::Dependency(id, range, type, visible);
}

// The title goes into the JSON as it stands, so the caller must already have escaped its quotes
// and backslashes.
QString Title(const QString& title)
{
    return QStringLiteral(R"("display":{"localized":{"language":"en-us","title":"%1"}})").arg(title);
}

// product -> core (required, hidden) -> runtime; product -> docs (recommended, shown, titled with quotes and
// braces); product -> extras (optional); extras -> plugin; runtime carries an upgrade rule of its own id.
class GraphDumpsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = product.AddProduct("product",
                                  ComponentFolders::Dependencies({Dep("core", "required", "false"),
                                                                  Dep("docs", "recommended", "true"),
                                                                  Dep("extras", "optional", "true")}));
        product.Add("core", "1.0",
                    ComponentFolders::Dependencies({Dep("runtime", "required", "", "[1.0,2.0)")}));
        // The three ranges adjoin without overlapping and differ in action, so the drawing can
        // show which rules it takes up. The language becomes part of the object id, giving
        // "runtime,v=1.0,l=de-de".
        product.Add("runtime", "1.0",
                    R"j("coexistence":{"upgrades":[{"version":"[0.5,1.0)","action":"remove"},)j"
                    R"j({"version":"[0.1,0.5)","action":"remove"},)j"
                    R"j({"version":"[0.0,0.1)","action":"optional-remove"}]})j",
                    "de-de");
        // Once the JSON is read, the title is: Guide "one" {two} } \. The backslash at the end is
        // the hardest case, as it would swallow the closing quote of a dot label if it were not
        // escaped again.
        product.Add("docs", "1.0", Title(R"(Guide \"one\" {two} } \\)"));
        product.Add("extras", "1.0", ComponentFolders::Dependencies({Dep("plugin", "required", "true")}));
        product.Add("plugin", "1.0");
        product.Build(root);
    }

    // The dump lands in the log file's folder, named after the root's object id and the suffix, so
    // the path is only meaningful while a LogCapture is in place.
    QString DotPath(const QString& suffix) const
    {
        return QFileInfo(Core::Log::GetLogFilePath(false))
            .absoluteDir()
            .filePath("product,v=1.0" + suffix + ".dot");
    }

    // What the real Graphviz says of the file.
    static std::pair<int, QString> RenderSvg(const QString& dot)
    {
        QProcess process;
        process.start("dot", {"-Tsvg", dot, "-o", dot + ".svg"});
        // This is also false when dot cannot be started, so a machine without Graphviz reports -1
        // as well.
        if (!process.waitForFinished(TestSupport::PatientWaitMs)) {
            return {-1, "dot did not finish"};
        }
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

    ProductGraphFixture product;
    ComponentNode* root = nullptr;
};

TEST_F(GraphDumpsTest, TheDotFileDrawsWhatIsEnabledAndGraphvizAcceptsIt)
{
    // Disabled after the build, so the node and its edge are still in the graph and the dump
    // itself has to leave them out.
    product.Node("plugin")->SetDisabled(ComponentData::DisabledByPrerequisite, "", "");
    LogCapture log;
    InstallClient::DumpGraphToDotFile(&product.graph, ".before_install");
    const QStringList lines = TestSupport::ReadLines(DotPath(".before_install"));
    ASSERT_FALSE(lines.isEmpty()) << DotPath(".before_install").toStdString();
    EXPECT_EQ(lines.mid(0, 6), (QStringList{"digraph Components {", "edge[decorate=true]", "node[shape=box]",
                                            "nodesep=0.5", "ranksep=5", "rankdir=LR"}));
    EXPECT_EQ(lines.last(), "}");
    const QString text = lines.join('\n');
    // In these raw strings \n is a backslash and an n, which dot reads as a line break inside the
    // label; the entry stays on one line of the file.
    EXPECT_TRUE(lines.contains(R"("product,v=1.0" [label="id: product\nver: 1.0", style=dotted])"))
        << text.toStdString();
    // The edge to core is required and hidden, and is drawn red and dotted. The recommended, shown
    // edge to docs has neither mark, and the optional one to extras is gray.
    EXPECT_TRUE(lines.contains(R"("product,v=1.0" -> "core,v=1.0" [color=red, style=dotted, label="[1.0]", )"
                               R"(edgetooltip="product,v=1.0", labeltooltip="product,v=1.0"])"))
        << text.toStdString();
    EXPECT_TRUE(
        lines.contains(R"("product,v=1.0" -> "docs,v=1.0" [label="[1.0]", edgetooltip="product,v=1.0", )"
                       R"(labeltooltip="product,v=1.0"])"));
    EXPECT_TRUE(lines.contains(R"("product,v=1.0" -> "extras,v=1.0" [color=gray, label="[1.0]", )"
                               R"(edgetooltip="product,v=1.0", labeltooltip="product,v=1.0"])"));
    // Two remove rules of its own id: two upgrade lines and orange; the optional-remove rule adds
    // nothing.
    EXPECT_TRUE(lines.contains(R"j("runtime,v=1.0,l=de-de" [label="id: runtime\nver: 1.0\nlang: de-de\n)j"
                               R"j(upgrade: [0.5,1.0)\nupgrade: [0.1,0.5)", color=orange, style=dotted])j"))
        << text.toStdString();
    EXPECT_TRUE(
        lines.contains(R"("docs,v=1.0" [label="id: docs\nver: 1.0\nname: Guide \"one\" {two} } \\"])"))
        << text.toStdString();
    // The disabled plug-in is missing with its edge.
    EXPECT_FALSE(text.contains("plugin"));
    // Counted before rendering; one dump leaves exactly one dot file beside the log.
    EXPECT_EQ(QDir(QFileInfo(DotPath("")).path()).entryList({"*.dot"}).size(), 1);

    const auto [exitCode, errors] = RenderSvg(DotPath(".before_install"));
    EXPECT_EQ(exitCode, 0) << errors.toStdString();
    const QStringList svg = TestSupport::ReadLines(DotPath(".before_install") + ".svg");
    // Graphviz has undone the dot escaping by now: the quotes appear as XML entities and a single
    // backslash is left, which is the title the manifest meant.
    EXPECT_TRUE(svg.join('\n').contains("name: Guide &quot;one&quot; {two} } \\"))
        << svg.join('\n').toStdString();
}

TEST_F(GraphDumpsTest, SwitchedOffEdgesAreNotDrawnAndTheDumpLeavesNoFlagsBehind)
{
    // A reference to the edge object itself, so the changes reach the graph. It is the only edge
    // to runtime, and without it runtime must vanish while core stays.
    auto& edge = *product.Node("core")->children.front().second;
    edge.enabled = false;
    edge.ignored = true;
    // The nodes start with flags already set, so the test shows that leftovers do not keep core
    // out of the drawing and that the dump ends with zeros.
    product.pool.ForEach([](ComponentNode* node) { node->sequenceFlags = 2; });
    LogCapture log;
    InstallClient::DumpGraphToDotFile(&product.graph, "");
    const QString text = TestSupport::ReadLines(DotPath("")).join('\n');
    EXPECT_FALSE(text.contains("runtime"));
    EXPECT_TRUE(text.contains(R"("core,v=1.0" [)"));
    product.pool.ForEach([](ComponentNode* node) { EXPECT_EQ(node->sequenceFlags, 0u); });
    EXPECT_EQ(RenderSvg(DotPath("")).first, 0);
}

TEST_F(GraphDumpsTest, WithoutALogOrAGraphNothingIsWritten)
{
    InstallClient::DumpGraphToDotFile(nullptr, "");
    // The graph is valid here, but no log has been captured yet, so the call must simply return.
    InstallClient::DumpGraphToDotFile(&product.graph, "");
    LogCapture log;
    InstallClient::DumpGraphToDotFile(nullptr, "");
    InstallClient::DumpGraphState(nullptr, false);
    // Two messages come from the two calls after the capture began; the null graph passed before
    // it had no log to write to.
    EXPECT_EQ(log.Messages().count("Graph passed to dump is nullptr"), 2);
}

TEST_F(GraphDumpsTest, TheStateDumpListsEveryReachableComponentAfterAReset)
{
    InstallClient::SelectNode(&product.graph, root, false);
    product.Node("docs")->installState = ComponentData::Installed;
    product.Node("extras")->metaVariables->SetValue("InstallDir", "/opt/extras");
    product.Node("plugin")->SetDisabled(ComponentData::DisabledByPrerequisite, "", "");
    {
        // The block ends this capture before the reset, so the second capture holds only what
        // follows.
        LogCapture log;
        product.Node("core")->otherInstallDirs = {"/opt/core"};
        // The trailing slash is deliberate: "/opt/core/" has to count as the same folder as
        // "/opt/core" in otherInstallDirs. Core then shows as installed there although its
        // installState was not set here.
        product.Node("core")->metaVariables->SetValue("InstallDir", "/opt/core/");
        InstallClient::DumpGraphState(&product.graph, false);
        const QStringList messages = log.Messages();
        EXPECT_TRUE(messages.contains("core,v=1.0, Enabled, Selected, Installed To Current InstallDir"))
            << messages.join('\n').toStdString();
        EXPECT_TRUE(messages.contains("docs,v=1.0, Enabled, Selected, Installed"));
        EXPECT_TRUE(messages.contains("plugin,v=1.0, Disabled, Not Selected, Not Installed"));
    }

    // The reset has to undo the selection, the installed state of docs, the disabling of plugin
    // and the folder match of core; the list below shows none of them.
    InstallClient::ResetGraphState(&product.graph);
    LogCapture log;
    InstallClient::DumpGraphState(&product.graph, false);
    QStringList messages = log.Messages();
    // Positions are counted from the heading, so messages logged before it do not matter.
    const int start = messages.indexOf("Graph State Dump.");
    ASSERT_GE(start, 0) << messages.join('\n').toStdString();
    const QString rule(100, '-');
    EXPECT_EQ(messages.at(start + 1), rule);
    // The heading is at start and a rule at start + 1, the six components fill start + 2 to start
    // + 7, and the closing rule follows at start + 8.
    const QStringList nodes = messages.mid(start + 2, 6);
    // The order is depth first along the dependency lists: runtime comes right after core, before
    // docs, and plugin after extras.
    EXPECT_EQ(nodes, (QStringList{"product,v=1.0, Enabled, Not Selected, Not Installed",
                                  "core,v=1.0, Enabled, Not Selected, Not Installed",
                                  "runtime,v=1.0,l=de-de, Enabled, Not Selected, Not Installed",
                                  "docs,v=1.0, Enabled, Not Selected, Not Installed",
                                  "extras,v=1.0, Enabled, Not Selected, Not Installed",
                                  "plugin,v=1.0, Enabled, Not Selected, Not Installed"}));
    EXPECT_EQ(messages.at(start + 8), rule);
}

} // namespace
