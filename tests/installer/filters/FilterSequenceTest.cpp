#include "core/exception/LogicErrorException.h"
#include "installer/filters/BaseFilter.h"
#include "installer/filters/DownloadFilterAction.h"
#include "installer/filters/InstallFilterAction.h"
#include "installer/filters/ModifyFilterAction.h"
#include "installer/filters/RemoveFilterAction.h"
#include "installer/filters/RepairFilterAction.h"
#include "tests/installer/filters/FilterTestGraph.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <optional>

using namespace BramoInstaller;
using InstallClient::BaseFilter;
using InstallClient::ComponentData;
using InstallClient::ComponentGraph;
using InstallClient::FilterKind;
using TestSupport::FilterTestGraph;
using TestSupport::LogCapture;

namespace {

// The names have to equal those the real filters report, because the expected steps are built from
// this table and compared with the logged ones, whichever kind of filter ran.
QString NameOf(FilterKind kind)
{
    switch (kind) {
    case FilterKind::Reset:
        return "ResetFilter";
    case FilterKind::Searcher:
        return "SearcherFilter";
    case FilterKind::DefaultSelection:
        return "DefaultSelectionFilter";
    case FilterKind::InstallationDirectory:
        return "InstallationDirectoryFilter";
    case FilterKind::Installed:
        return "InstalledFilter";
    case FilterKind::LockInstallationDirectory:
        return "LockInstallationDirectoryFilter";
    case FilterKind::Coexistence:
        return "CoexistenceFilter";
    case FilterKind::AfterLoadingPreRequisites:
        return "PreRequisitesFilter";
    case FilterKind::IDEIntegrationData:
        return "IDEIntegrationDataFilter";
    case FilterKind::InstallConditions:
        return "InstallConditionFilter";
    case FilterKind::Size:
        return "SizeFilter";
    }
    // Reached only for a value outside the cases above. There is no default label, so compilers
    // that warn about unhandled enumerators can point at a kind that was added without a name.
    return {};
}

/// Takes the place of a filter the engine does not make, or of one a test makes fail; records that it ran.
class StandInFilter : public BaseFilter
{
public:
    StandInFilter(ComponentGraph* graph, const QString& filterName, QStringList& ran, bool fails)
        : BaseFilter(graph), ran(ran), fails(fails)
    {
        // The name belongs to the base class and cannot be set in the initializer list, so it is
        // assigned here.
        name = filterName;
    }

    void Execute() override
    {
        ran.append(name);
        if (fails) {
            throw Core::LogicErrorException(QStringLiteral("stand-in failure"));
        }
    }

private:
    QStringList& ran;
    bool fails;
};

/// The action with stand-ins wherever it makes no filter, and a failing stand-in for one kind if asked.
template <typename Action> class Observed : public Action
{
public:
    using Action::Action;

    // Empty unless a test sets it, which must happen before Execute, as the factory reads it while
    // filters are made.
    std::optional<FilterKind> failing;
    QStringList standInsRan;
    QStringList madeByEngine;

protected:
    std::unique_ptr<BaseFilter> CreateFilter(FilterKind kind) override
    {
        // An empty optional compares unequal to any kind, so nothing fails by default. The check
        // comes before the action's own factory, which lets a test replace even a filter the
        // engine would make itself.
        if (failing == kind) {
            return std::make_unique<StandInFilter>(this->graph, NameOf(kind), standInsRan, true);
        }
        // The qualified call bypasses virtual dispatch; without "Action::" the function would call
        // itself without end.
        std::unique_ptr<BaseFilter> filter = Action::CreateFilter(kind);
        if (filter) {
            // The name must be taken before the return, which moves the pointer out of this
            // function.
            madeByEngine.append(filter->GetName());
            return filter;
        }
        return std::make_unique<StandInFilter>(this->graph, NameOf(kind), standInsRan, false);
    }
};

// Install, modify, repair and remove share this argument list; the download action takes a
// different one and is built directly in Cases(). The action works on the caller's graph, which
// has to stay alive while it runs.
template <typename Action> std::unique_ptr<Observed<Action>> MakeProductAction(ComponentGraph* graph)
{
    return std::make_unique<Observed<Action>>(graph, nullptr, nullptr, "/cache/installer", "/cache/packages",
                                              "/downloads", DataModel::PreRequisites(), nullptr, nullptr);
}

/// "N: Name" of every step the sequence started, from the log.
QStringList ExecutedSteps(const LogCapture& log)
{
    // Anchored at both ends, so other messages that merely mention a step are passed over.
    // "Executing step 3: InstallationDirectoryFilter" yields "3: InstallationDirectoryFilter"; a
    // name with a space in it would not match.
    static const QRegularExpression line(QStringLiteral("^Executing step (\\d+): (\\S+)$"));
    QStringList steps;
    for (const QString& message : log.Messages()) {
        const QRegularExpressionMatch match = line.match(message.trimmed());
        if (match.hasMatch()) {
            steps.append(match.captured(1) + ": " + match.captured(2));
        }
    }
    return steps;
}

// The expected counterpart of ExecutedSteps, counted from 0: {Reset, Searcher} gives "0:
// ResetFilter", "1: SearcherFilter". Comparing the two lists checks numbers, names, order and
// length at once.
QStringList Numbered(const QList<FilterKind>& kinds)
{
    QStringList steps;
    for (int i = 0; i < kinds.size(); ++i) {
        steps.append(QString::number(i) + ": " + NameOf(kinds[i]));
    }
    return steps;
}

struct SequenceCase
{
    // Lower case, because the test derives both log lines from it and capitalizes the first letter
    // for the closing one.
    const char* mode;
    // Returns the common interface so that the differently typed wrappers fit into one list; a
    // call creates a fresh action on the given graph.
    std::function<std::unique_ptr<Core::Sequence::IAction>(ComponentGraph*)> make;
    QList<FilterKind> order;
};

using K = FilterKind;

// The parameter is an index into Cases(), not the case itself.
class FilterSequenceOrder : public ::testing::TestWithParam<int>
{
};

// Built on the first call and kept for the whole run, so references into the list stay valid. A
// case's position is its test parameter.
const QList<SequenceCase>& Cases()
{
    static const QList<SequenceCase> cases = {
        {"download",
         [](ComponentGraph* graph) {
             return std::make_unique<Observed<InstallClient::DownloadFilterAction>>(graph, "/cache/packages",
                                                                                    "/downloads", nullptr);
         },
         {K::Reset, K::Searcher, K::DefaultSelection, K::Size}},
        {"install",
         [](ComponentGraph* graph) { return MakeProductAction<InstallClient::InstallFilterAction>(graph); },
         {K::Reset, K::Searcher, K::DefaultSelection, K::InstallationDirectory, K::Installed,
          K::LockInstallationDirectory, K::Coexistence, K::AfterLoadingPreRequisites, K::IDEIntegrationData,
          K::InstallConditions, K::Size}},
        {"modify",
         [](ComponentGraph* graph) { return MakeProductAction<InstallClient::ModifyFilterAction>(graph); },
         {K::Reset, K::Searcher, K::InstallationDirectory, K::Installed, K::LockInstallationDirectory,
          K::Coexistence, K::AfterLoadingPreRequisites, K::IDEIntegrationData, K::InstallConditions,
          K::Size}},
        {"repair",
         [](ComponentGraph* graph) { return MakeProductAction<InstallClient::RepairFilterAction>(graph); },
         {K::Reset, K::Searcher, K::InstallationDirectory, K::Installed, K::LockInstallationDirectory,
          K::Coexistence, K::AfterLoadingPreRequisites, K::IDEIntegrationData, K::InstallConditions,
          K::Size}},
        {"remove",
         [](ComponentGraph* graph) { return MakeProductAction<InstallClient::RemoveFilterAction>(graph); },
         {K::Reset, K::Searcher, K::InstallationDirectory, K::Installed, K::LockInstallationDirectory,
          K::AfterLoadingPreRequisites, K::IDEIntegrationData, K::Size}},
    };
    return cases;
}

TEST_P(FilterSequenceOrder, EachModeRunsItsFiltersInOrderBetweenTheStartAndTheDoneLine)
{
    const SequenceCase& sequence = Cases()[GetParam()];
    SCOPED_TRACE(sequence.mode);
    FilterTestGraph product;
    LogCapture log;

    // The action is a temporary and is gone after this statement, so the checks below rely on the
    // log alone.
    sequence.make(&product.graph)->Execute();

    EXPECT_EQ(ExecutedSteps(log), Numbered(sequence.order));
    const QString mode = QString::fromLatin1(sequence.mode);
    const QString start = "Run " + mode + " filters sequence";
    // "install" becomes "Install filters sequence - done.".
    const QString done = mode.left(1).toUpper() + mode.mid(1) + " filters sequence - done.";
    const QStringList messages = log.Messages();
    const auto startAt = std::find_if(messages.begin(), messages.end(),
                                      [&](const QString& m) { return m.trimmed() == start; });
    const auto doneAt =
        std::find_if(messages.begin(), messages.end(), [&](const QString& m) { return m.trimmed() == done; });
    // These two stop the test when a line is absent: an end iterator would make the order check
    // and the count below meaningless.
    ASSERT_NE(startAt, messages.end()) << start.toStdString();
    ASSERT_NE(doneAt, messages.end()) << done.toStdString();
    EXPECT_LT(startAt, doneAt);
    // One success line is expected per filter between the two marks, for example 4 for download.
    // The prefix is compared letter by letter, so it must stay identical to the logged text.
    EXPECT_EQ(std::count_if(
                  startAt, doneAt,
                  [](const QString& m) { return m.startsWith("Succesfully finished execution of step"); }),
              sequence.order.size());
}

// The upper bound is exclusive, giving indices 0 to 4 for the five cases. A sixth case would not
// run until the bound is raised with it.
INSTANTIATE_TEST_SUITE_P(AllModes, FilterSequenceOrder, ::testing::Range(0, 5));

TEST(FilterSequence, TheEngineMakesTheResetAndDefaultSelectionFiltersItself)
{
    FilterTestGraph product;
    auto install = MakeProductAction<InstallClient::InstallFilterAction>(&product.graph);
    install->Execute();
    EXPECT_TRUE(install->madeByEngine.contains("ResetFilter"));
    EXPECT_TRUE(install->madeByEngine.contains("DefaultSelectionFilter"));
    EXPECT_EQ(product.SelectedIds(), (QStringList{"app", "lib", "product"}));

    // Runs on the graph the install has just marked, so the empty selection at the end shows that
    // the modify run cleared those three components and did not select them again.
    auto modify = MakeProductAction<InstallClient::ModifyFilterAction>(&product.graph);
    modify->Execute();
    EXPECT_TRUE(modify->madeByEngine.contains("ResetFilter"));
    EXPECT_FALSE(modify->madeByEngine.contains("DefaultSelectionFilter"));
    // Without anything installed, a modify run starts from nothing selected.
    EXPECT_TRUE(product.SelectedIds().isEmpty());
}

TEST(FilterSequence, AFailingFilterStopsTheSequenceAndKeepsWhatTheEarlierFiltersMarked)
{
    FilterTestGraph product;
    // Marks a component the default selection leaves out. Its absence from the final list shows
    // that the reset took effect before the failure.
    product.Node("docs")->selectionState = ComponentData::Selected;
    LogCapture log;
    auto install = MakeProductAction<InstallClient::InstallFilterAction>(&product.graph);
    // InstallationDirectory is entry 3 of the install order, hence "step 3" in the expected log
    // text.
    install->failing = FilterKind::InstallationDirectory;

    try {
        install->Execute();
        FAIL() << "the failure did not reach the caller";
    } catch (const Core::LogicErrorException& e) {
        EXPECT_EQ(e.GetMessage(), "stand-in failure");
    }

    EXPECT_TRUE(log.Contains("Rollback is required."));
    EXPECT_TRUE(log.Contains("Execution of step 3 failed with error: stand-in failure"));
    EXPECT_FALSE(log.Contains("Install filters sequence - done."));
    // The Installed filter would come directly after the failing step and the Size filter at the
    // very end, so both ends of the remaining sequence are covered.
    EXPECT_FALSE(install->standInsRan.contains("InstalledFilter"));
    EXPECT_FALSE(install->standInsRan.contains("SizeFilter"));
    // Steps 0 to 3, as the failing step logs its start as well. This also covers filters the
    // engine makes itself, which standInsRan would not list.
    EXPECT_EQ(ExecutedSteps(log).size(), 4);
    // The reset and the default selection stay in place.
    EXPECT_EQ(product.SelectedIds(), (QStringList{"app", "lib", "product"}));
}

TEST(FilterSequence, ARootThatIsNoProductEndsTheInstallSequenceAtTheInstalledFilter)
{
    TestSupport::ProductGraphFixture plain;
    // Added with Add and not AddProduct, so the root's type is "component", which the error text
    // below names.
    InstallClient::ComponentNode* root = plain.Add("plain");
    plain.Build(root);
    LogCapture log;

    try {
        InstallClient::InstallFilterAction(&plain.graph, nullptr, nullptr, "/cache/installer",
                                           "/cache/packages", "/downloads", DataModel::PreRequisites(),
                                           nullptr, nullptr)
            .Execute();
        FAIL() << "the failure did not reach the caller";
    } catch (const Core::CoreException& e) {
        EXPECT_EQ(e.GetMessage(),
                  "Graph's root node 'plain,v=1.0' type should be 'product', but real value is "
                  "'component'");
    }
    // Step numbers start at 0, so step 4 is the fifth install kind, Installed, after Reset,
    // Searcher, DefaultSelection and InstallationDirectory.
    EXPECT_TRUE(log.Contains("Execution of step 4 failed with error: Graph's root node 'plain,v=1.0'"));
    EXPECT_TRUE(log.Contains("Rollback is required."));
    EXPECT_FALSE(log.Contains("Install filters sequence - done."));
    // The default selection ran before.
    EXPECT_EQ(root->selectionState, ComponentData::Selected);
}

} // namespace
