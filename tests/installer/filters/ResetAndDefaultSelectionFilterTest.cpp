/*
 * Checks that ResetFilter clears selection and installed state from a graph and that
 * DefaultSelectionFilter then selects what the root brings along. The two are run in that order on
 * the same prepared graph, and the selected ids are compared after each step. Missing graphs,
 * missing roots and the answers a filter gives about rollback are covered as well.
 */
#include "installer/filters/DefaultSelectionFilter.h"
#include "installer/filters/ResetFilter.h"
#include "installer/graph/Selection.h"
#include "tests/installer/filters/FilterTestGraph.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using InstallClient::ComponentData;
using TestSupport::FilterTestGraph;
using TestSupport::LogCapture;

namespace {

TEST(ResetAndDefaultSelectionFilter, AGraphWithoutRootIsLeftAloneWithoutALogLine)
{
    FilterTestGraph product;
    // A selection made beforehand gives the filters something to clear, so the unchanged list
    // below shows that they did nothing without a root.
    product.Node("app")->selectionState = ComponentData::Selected;
    product.graph.root = nullptr;
    LogCapture log;

    InstallClient::ResetFilter(&product.graph).Execute();
    InstallClient::DefaultSelectionFilter(&product.graph).Execute();
    InstallClient::ResetFilter(nullptr).Execute();
    InstallClient::DefaultSelectionFilter(nullptr).Execute();

    EXPECT_EQ(product.SelectedIds(), QStringList{"app"});
    EXPECT_TRUE(log.Messages().isEmpty()) << log.Messages().join('\n').toStdString();
}

TEST(ResetAndDefaultSelectionFilter, ResetClearsTheUsersChoiceAndDefaultSelectionSelectsWhatTheRootSelects)
{
    FilterTestGraph product;
    // The choices are the opposite of the default: docs is added and lib is taken away. A default
    // selection made without a reset could then not be mistaken for a correct one.
    InstallClient::SelectNode(&product.graph, product.Node("docs"), false);
    InstallClient::DeselectNode(&product.graph, product.Node("lib"), nullptr);
    product.Node("app")->installState = ComponentData::Installed;
    LogCapture log;

    InstallClient::ResetFilter reset(&product.graph);
    EXPECT_EQ(reset.GetName(), "ResetFilter");
    reset.Execute();
    EXPECT_TRUE(product.SelectedIds().isEmpty());
    EXPECT_EQ(product.Node("app")->installState, ComponentData::NotInstalled);
    EXPECT_TRUE(log.Contains("Graph State Dump."));

    InstallClient::DefaultSelectionFilter selection(&product.graph);
    EXPECT_EQ(selection.GetName(), "DefaultSelectionFilter");
    selection.Execute();
    const QStringList once = product.SelectedIds();
    EXPECT_EQ(once, (QStringList{"app", "lib", "product"}));

    // Running it again on its own result must change nothing: the default selection is repeatable
    // and does not toggle.
    selection.Execute();
    EXPECT_EQ(product.SelectedIds(), once);
}

TEST(ResetAndDefaultSelectionFilter, TheBaseAnswersOfEveryFilter)
{
    FilterTestGraph product;
    InstallClient::ResetFilter filter(&product.graph);
    EXPECT_TRUE(filter.IsRollbackRequired());
    EXPECT_FALSE(filter.IsFailureReported());
    product.Node("app")->selectionState = ComponentData::Selected;
    // Nothing was executed before, and the selection made by hand survives, so this rollback does
    // not touch the graph.
    filter.Rollback();
    EXPECT_EQ(product.Node("app")->selectionState, ComponentData::Selected);
}

} // namespace
