/*
 * Drives the silent executor from a command line to its exit code over a fake engine that records
 * the calls made to it as text. A test hands Run the arguments and, where the default engine will
 * not do, a function that changes it; Run parses, builds a SilentRun, initialises and executes it,
 * and copies the engine's record into the fixture before the engine goes away. The assertions then
 * compare three things: the exit code, the recorded calls and the captured log. The record
 * describes the last Run alone, while the log goes on growing through a test, so tests with
 * several runs depend on their order or count messages.
 */
#include "installer/frontend/InstallExecutorSilent.h"
#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/download/DownloadTimings.h"
#include "core/log/Log.h"
#include "core/statistics/StatisticsFields.h"
#include "tests/installer/frontend/FakeInstaller.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using InstallClient::ExecutionStatus;
using InstallClient::FakeInstaller;
using InstallClient::SetLocationStatus;
using Parser = Core::CommandLine::BootstrapperInstallerCommandLineParser;

// The silent executor over the stand-in engine, which the test keeps a pointer to.
class SilentRun : public InstallClient::InstallExecutorSilent
{
public:
    // The parser moves into the base class. The engine parameter refers to the caller's own
    // pointer and the member is bound to that same pointer, so it has to outlive this object.
    SilentRun(std::unique_ptr<Parser> parser, FakeInstaller*& engine, int statisticsWaitMs)
        : InstallExecutorSilent(std::move(parser), 0, nullptr), engine(engine)
    {
        // The wait is a member of the base class, which a derived constructor cannot put in its
        // initialiser list, so it is assigned here, still ahead of Initialize and Execute.
        statisticsWait = statisticsWaitMs;
    }

protected:
    // The base class asks for its engine through this override and becomes its owner. The string
    // it passes plays no part here.
    std::unique_ptr<InstallClient::IInstaller> CreateEngine(const QString&) override
    {
        // The order matters: the raw pointer is taken while this function still owns the engine,
        // and the test's settings are applied before the executor gets it, so they hold from the
        // executor's first call on.
        auto created = std::make_unique<FakeInstaller>();
        engine = created.get();
        configure(*engine);
        return created;
    }

public:
    // The default is a function that does nothing rather than an empty std::function, because
    // CreateEngine calls it unchecked and calling an empty one throws std::bad_function_call.
    std::function<void(FakeInstaller&)> configure = [](FakeInstaller&) {
    };

private:
    // A reference to the pointer, not a copy of it: the engine does not exist yet when the
    // constructor runs, and the assignment in CreateEngine has to reach the fixture.
    FakeInstaller*& engine;
};

// Each test gets a fresh fixture, and with it an empty engine record, the accepted licence answer
// and its own log capture. Several Run calls within one test share the licence answer and the log,
// but each replaces the copied engine fields.
class InstallExecutorSilentTest : public ::testing::Test
{
protected:
    // Runs the executor over the arguments (program name first added) with the engine as configured.
    int Run(const QStringList& arguments, const std::function<void(FakeInstaller&)>& configure = {},
            int statisticsWaitMs = 1000)
    {
        auto parser = std::make_unique<Parser>();
        // The licence options stand before the test's own arguments. A command line that the
        // parser refuses is reported here as a failure of the test, without ending it.
        EXPECT_TRUE(parser->Parse(QStringList{QStringLiteral("installer"), QStringLiteral("--silent")} +
                                  licence + arguments));
        SilentRun run(std::move(parser), engine, statisticsWaitMs);
        // Tests that pass no function, or an empty one as in a table of cases, keep the default
        // that does nothing; assigning the empty one would make CreateEngine throw.
        if (configure) {
            run.configure = configure;
        }
        // The configure function has to be in place by now, as the engine may be created from here
        // on; a later change would not reach it.
        run.Initialize();
        const int code = run.Execute();
        // The executor owns the engine and is destroyed when this function returns, so whatever
        // the tests look at is copied out first. A new field of the fake engine that a test needs
        // has to be copied here too.
        calls = engine->calls;
        activeId = engine->activeId;
        activeVersion = engine->activeVersion;
        activeLanguage = engine->activeLanguage;
        activeMode = engine->activeMode;
        updateArguments = engine->updateArguments;
        // The engine is about to be destroyed together with the executor; clearing the pointer
        // keeps a test from reading through it afterwards. The next Run sets it again.
        engine = nullptr;
        return code;
    }

    // Searches the messages of the whole test so far, not just those of the last Run. An
    // expectation that something was not printed therefore has to come before any run that prints
    // it.
    bool Printed(const QString& text) const { return log.Contains(text); }

    // Builds a prerequisite result with a default id, for tests that look only at how the title
    // and the description are printed.
    static PreRequisiteManager::PreRequisiteResult Result(const QString& title, const QString& description)
    {
        return PreRequisiteManager::PreRequisiteResult(DataModel::PreRequisiteId(), title, description);
    }

    // The run takes the installer's single-instance lock: its own user folders keep it from meeting the
    // lock of any other installer on the machine.
    TempSystemRoot root;
    // The licence answer every run passes; a test of the answer itself changes it.
    QStringList licence = {QStringLiteral("--eula"), QStringLiteral("accept")};
    // Never cleared between the runs of a test. Where the same message is expected from several
    // runs, the test counts it, or compares the count before and after a run.
    LogCapture log;
    // Set through SilentRun while Run is at work and null otherwise; tests read the copies below
    // instead.
    FakeInstaller* engine = nullptr;
    QStringList calls;
    QString activeId, activeVersion, activeLanguage;
    Core::InstallMode activeMode = Core::InstallMode::None;
    QStringList updateArguments;
};

// Names the product and nothing else, so action, version and language stay open unless a test
// appends them. That is what lets the tests below watch how the executor fills them in.
const QStringList Product = {QStringLiteral("--product-id"), QStringLiteral("bramo.studio")};

// No action is given, so the run falls back to install and logs that it did.
TEST_F(InstallExecutorSilentTest, AnInstallRunsThroughBothPrerequisiteChecksAndEndsWithZero)
{
    const int code = Run(Product);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(activeMode, Core::InstallMode::Install);
    const QStringList expected = {QStringLiteral("CreateInstance()"), QStringLiteral("SetConsoleMode(1)"),
                                  QStringLiteral("SetServiceMode(0)"), QStringLiteral("Initialize(0)"),
                                  QStringLiteral("LoadInstallerCache"), QStringLiteral("SetActiveProduct"),
                                  QStringLiteral("LoadProductUnifiedPackages"),
                                  // every install weighs the versions installed in its folders
                                  QStringLiteral("UpdatePreventDowngradeStates(1)"),
                                  QStringLiteral("CheckPrerequisitesAfterComponentSelection"),
                                  QStringLiteral("CheckPrerequisitesBeforeInstall"),
                                  QStringLiteral("StartInstallation")};
    // The lists are compared whole and in order, so an engine call that is added, dropped or moved
    // fails the test. Such a change in the executor needs a matching change in the expected list.
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<Installer> Install mode is not set or incorrect. Set mode to 'install'")));
    EXPECT_TRUE(Printed(QStringLiteral("Starting the installation...")));
    EXPECT_TRUE(Printed(QStringLiteral("The product is installed in /opt/bramo/studio.")));
    EXPECT_TRUE(Printed(QStringLiteral("The installation completed successfully.")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Application silent : processing statistics is finished")));
    // Together with the message above, this shows that the engine's answer ended the wait for the
    // statistics, not the time limit on it.
    EXPECT_FALSE(log.Contains(QStringLiteral("Statistics wait timeout expired")));
}

// Two answers, none and a refusal, with three actions make six runs. The third action is the empty
// list, which shows that the fallback to install asks for the licence as well.
TEST_F(InstallExecutorSilentTest, AnInstallOrModifyWithoutAcceptedLicenceEndsWithThreeBeforeTheEngineLoads)
{
    const QString refusal = QStringLiteral("The end-user license agreement has not been accepted.");
    const QStringList withoutAnswer;
    const QStringList declined = {QStringLiteral("--eula"), QStringLiteral("decline")};
    qsizetype runs = 0;
    for (const QStringList& answer : {withoutAnswer, declined}) {
        for (const QStringList& action :
             {QStringList{QStringLiteral("--action"), QStringLiteral("install")},
              QStringList{QStringLiteral("--action"), QStringLiteral("modify")}, QStringList{}}) {
            SCOPED_TRACE(qPrintable((answer + action).join(QLatin1Char(' '))));
            licence = answer;
            EXPECT_EQ(Run(Product + action), 3);
            // The log keeps the refusals of the earlier runs, so the expected count grows by one
            // with each run: 1 after the first, 6 after the last. A refusal printed twice would
            // fail as well as a missing one.
            EXPECT_EQ(log.Messages().count(refusal), ++runs);
            // The creation of the instance is the one recorded call: the run ended before the
            // engine was even told its console mode, let alone initialised.
            EXPECT_EQ(calls, QStringList{QStringLiteral("CreateInstance()")});
        }
    }
}

TEST_F(InstallExecutorSilentTest, RepairRemoveAndDownloadOnlyRunWithoutALicenceAnswer)
{
    // Takes away the accepted answer that the fixture passes by default; with it left in, the test
    // would prove nothing.
    licence.clear();
    for (const QString& action :
         {QStringLiteral("repair"), QStringLiteral("remove"), QStringLiteral("downloadonly")}) {
        SCOPED_TRACE(qPrintable(action));
        // The version is named because a repair without one looks for it among the installed
        // products, which is the subject of other tests.
        EXPECT_EQ(Run(Product + QStringList{QStringLiteral("--action"), action,
                                            QStringLiteral("--product-ver"), QStringLiteral("24.1")}),
                  0);
        EXPECT_FALSE(Printed(QStringLiteral("The end-user license agreement has not been accepted.")));
        EXPECT_TRUE(calls.contains(QStringLiteral("LoadProductUnifiedPackages")));
    }
}

TEST_F(InstallExecutorSilentTest, ARunThatARestartCompletesSucceedsAndSaysSoAsAWarning)
{
    const QString restart = QStringLiteral("A restart of the computer completes the installation.");
    EXPECT_EQ(Run(Product), 0);
    // Has to stand before the loop: the runs there log this very message, and the log is not
    // cleared afterwards.
    EXPECT_FALSE(Printed(restart));
    for (const QString& action : {QStringLiteral("install"), QStringLiteral("modify")}) {
        SCOPED_TRACE(action.toStdString());
        // The first pass leaves its warning in the log, so the second is measured against the
        // count taken just before it. The level in front of the text is compared too, so the same
        // words logged at another level would not count.
        const qsizetype before = log.LeveledMessages().count(QStringLiteral("WARNING : ") + restart);
        EXPECT_EQ(Run(Product + QStringList{QStringLiteral("--action"), action,
                                            QStringLiteral("--product-ver"), QStringLiteral("24.1")},
                      [](FakeInstaller& e) { e.restartRequired = true; }),
                  0);
        EXPECT_EQ(log.LeveledMessages().count(QStringLiteral("WARNING : ") + restart), before + 1);
        EXPECT_TRUE(Printed(QStringLiteral("The installation completed successfully.")));
    }
}

TEST_F(InstallExecutorSilentTest, EngineInitialisationFailuresEndTheRunWithTheEnginesCode)
{
    // The engine's code becomes the exit code unchanged, here 4 and further down 1, and the run
    // stops before a product is made active.
    EXPECT_EQ(Run(Product, [](FakeInstaller& e) { e.initializeResult = 4; }), 4);
    EXPECT_TRUE(Printed(QStringLiteral("Administrator rights are required.")));
    EXPECT_FALSE(calls.contains(QStringLiteral("SetActiveProduct")));
    EXPECT_EQ(Run(Product, [](FakeInstaller& e) { e.initializeResult = 1; }), 1);
}

TEST_F(InstallExecutorSilentTest, WithoutAProductIdAnywhereTheRunEndsWithThree)
{
    // The command line holds nothing but the silent option and the licence answer.
    EXPECT_EQ(Run({}), 3);
    EXPECT_FALSE(calls.contains(QStringLiteral("SetActiveProduct")));
    // The download configuration of a loaded package can name it instead.
    EXPECT_EQ(Run({}, [](FakeInstaller& e) { e.configuredId = QStringLiteral("bramo.viewer"); }), 0);
    // The arguments named no product, so this id can have come only from the engine's
    // configuration.
    EXPECT_EQ(activeId, QStringLiteral("bramo.viewer"));
}

TEST_F(InstallExecutorSilentTest, ARepairWithoutVersionTakesTheOnlyInstalledOneAndRefusesTwo)
{
    const QStringList repair = Product + QStringList{QStringLiteral("--action"), QStringLiteral("repair")};
    // The second object belongs to another product and must not count as a second version, or the
    // repair would be refused.
    Run(repair, [](FakeInstaller& e) {
        e.installedObjectIds = {QStringLiteral("bramo.studio,v=24.1.0,l=en-us"),
                                QStringLiteral("other,v=1.0")};
    });
    EXPECT_EQ(activeVersion, QStringLiteral("24.1.0"));
    EXPECT_EQ(activeMode, Core::InstallMode::Repair);

    // Three objects of the product are installed but only two versions, as 25.0.0 is there in two
    // languages. The message has to say 2 and list 25.0.0 once.
    const int code = Run(repair, [](FakeInstaller& e) {
        e.installedObjectIds = {QStringLiteral("bramo.studio,v=24.1.0,l=en-us"),
                                QStringLiteral("bramo.studio,v=25.0.0,l=en-us"),
                                QStringLiteral("bramo.studio,v=25.0.0,l=de-de")};
    });
    EXPECT_EQ(code, 1);
    const QStringList messages = log.Messages();
    const qsizetype at = messages.indexOf(
        QStringLiteral("2 versions of the product are installed. Choose one with --product-ver:"));
    // This has to be an ASSERT: with the heading not found, at is -1 and the lines below would
    // read from the start of the list, or past the end of an empty one.
    ASSERT_GE(at, 0) << messages.join('\n').toStdString();
    EXPECT_EQ(messages.at(at + 1), QStringLiteral("        24.1.0"));
    EXPECT_EQ(messages.at(at + 2), QStringLiteral("        25.0.0"));
}

TEST_F(InstallExecutorSilentTest, ARefusedActiveProductEndsWithOneAndItsMessage)
{
    // Pairs a result of the engine's SetActiveProduct with the action it is met under and a
    // message expected in the log. Whatever the engine's own number, 1 to 4, the exit code is 1.
    const struct
    {
        int result;
        QString action;
        QString message;
    } cases[] = {
        {1, QStringLiteral("install"), QStringLiteral("The product bramo.studio,v=9 is already installed.")},
        {3, QStringLiteral("install"), QStringLiteral("bramo.studio,v=9")},
        {4, QStringLiteral("install"), QStringLiteral("bramo.studio,v=9")},
        {2, QStringLiteral("remove"), QStringLiteral("bramo.studio,v=9")},
    };
    for (const auto& each : cases) {
        const int code = Run(Product + QStringList{QStringLiteral("--product-ver"), QStringLiteral("9"),
                                                   QStringLiteral("--action"), each.action},
                             [&each](FakeInstaller& e) { e.setActiveResult = each.result; });
        EXPECT_EQ(code, 1) << each.result;
        EXPECT_TRUE(Printed(each.message)) << each.result;
        // A refusal ends the run before the packages of the product are loaded.
        EXPECT_FALSE(calls.contains(QStringLiteral("LoadProductUnifiedPackages")));
    }
}

// A run on an installed product says what is missing before the engine is asked to act on a version it
// cannot have.
TEST_F(InstallExecutorSilentTest, ARunOnAProductThatIsNotInstalledSaysSo)
{
    // The three actions differ in the last word of the message. The last case repeats the repair
    // with an unknown instance, which has to be reported as such and not as a product that is not
    // installed.
    const struct
    {
        const char* action;
        QStringList more;
        QString message;
    } cases[] = {
        {"repair",
         {},
         QStringLiteral("The product bramo.studio is not installed, so it cannot be repaired.")},
        {"remove",
         {QStringLiteral("--product-lang"), QStringLiteral("en-us")},
         QStringLiteral("The product bramo.studio is not installed, so it cannot be removed.")},
        {"modify",
         {},
         QStringLiteral("The product bramo.studio is not installed, so it cannot be modified.")},
        {"repair",
         {QStringLiteral("--instance"), QStringLiteral("nothere")},
         QStringLiteral("The installer instance nothere is unknown: nothing was installed in it.")},
    };
    for (const auto& each : cases) {
        const int code = Run(
            Product + QStringList{QStringLiteral("--action"), QString::fromLatin1(each.action)} + each.more,
            [](FakeInstaller& e) {
                // Another product is installed, so the answer has to come from a search for the
                // product's id and not from a look at whether the list is empty.
                e.installedObjectIds = {QStringLiteral("bramo.other,v=1.0,l=en-us")};
                // The instance nothere of the last case is not among these, while known is.
                e.instanceIds = {QString(), QStringLiteral("known")};
            });
        EXPECT_EQ(code, 1) << each.action;
        EXPECT_TRUE(Printed(each.message)) << each.message.toStdString();
        // The executor finds this out by itself: the message is not the engine's refusal of a
        // product, since the engine was never asked to make one active.
        EXPECT_FALSE(calls.contains(QStringLiteral("SetActiveProduct"))) << each.action;
    }
}

TEST_F(InstallExecutorSilentTest, TheOnlyInstalledLanguageOfTheProductIsTakenWithoutTheOption)
{
    const QStringList repair = Product + QStringList{QStringLiteral("--action"), QStringLiteral("repair")};
    // One version in one language leaves nothing to choose, so both are taken from the installed
    // object.
    Run(repair,
        [](FakeInstaller& e) { e.installedObjectIds = {QStringLiteral("bramo.studio,v=24.1.0,l=de-de")}; });
    EXPECT_EQ(activeVersion, QStringLiteral("24.1.0"));
    EXPECT_EQ(activeLanguage, QStringLiteral("de-de"));

    // Two languages: the engine chooses, as it does with the option absent.
    Run(repair, [](FakeInstaller& e) {
        e.installedObjectIds = {QStringLiteral("bramo.studio,v=24.1.0,l=de-de"),
                                QStringLiteral("bramo.studio,v=24.1.0,l=en-us")};
    });
    EXPECT_EQ(activeLanguage, QString());
}

// An install or a download takes the version and the language that the products on offer have alone, and
// names the option that a choice needs before the engine is asked for a product.
TEST_F(InstallExecutorSilentTest, AnInstallTakesWhatIsOfferedAloneAndNamesTheOptionAChoiceNeeds)
{
    // Makes one offered product from its id, version and language; the remaining two fields play
    // no part in these cases.
    const auto offered = [](const char* id, const char* version, const char* language) {
        return InstallClient::ProductListItem{QString::fromLatin1(id),
                                              Core::Version(QString::fromLatin1(version)),
                                              QString::fromLatin1(language), QString(), false};
    };
    // With this option, offers of 24.1.0 en-us and 25.0.0 de-de leave a single candidate, so de-de
    // is taken although two languages are on offer in all. The language is looked for within the
    // chosen version.
    const QStringList version25 = {QStringLiteral("--product-ver"), QStringLiteral("25.0.0")};
    // The version and language columns are compared only for cases that end with 0; the others
    // state the lines to be printed instead. In the first case the offer of bramo.other must not
    // count, or its version 9.0 would make a choice necessary.
    const struct
    {
        const char* name;
        QStringList more;
        QList<InstallClient::ProductListItem> products;
        int exitCode;
        QString version;
        QString language;
        QStringList printed;
    } cases[] = {
        {"the one version and its language",
         {},
         {offered("bramo.studio", "24.1.0", "de-de"), offered("bramo.other", "9.0", "en-us")},
         0,
         QStringLiteral("24.1.0"),
         QStringLiteral("de-de"),
         {}},
        {"the package's one version",
         {QStringLiteral("--package-path"), QStringLiteral("/srv/package")},
         {offered("bramo.studio", "24.1.0", "en-us")},
         0,
         QStringLiteral("24.1.0"),
         QStringLiteral("en-us"),
         {}},
        {"a download's one version",
         {QStringLiteral("--action"), QStringLiteral("downloadonly")},
         {offered("bramo.studio", "24.1.0", "en-us")},
         0,
         QStringLiteral("24.1.0"),
         QStringLiteral("en-us"),
         {}},
        {"the given version's one language",
         version25,
         {offered("bramo.studio", "24.1.0", "en-us"), offered("bramo.studio", "25.0.0", "de-de")},
         0,
         QStringLiteral("25.0.0"),
         QStringLiteral("de-de"),
         {}},
        {"two versions",
         {},
         {offered("bramo.studio", "24.1.0", "en-us"), offered("bramo.studio", "25.0.0", "en-us")},
         3,
         {},
         {},
         {QStringLiteral(
              "Several versions of the product bramo.studio are offered. Name one with --product-ver:"),
          QStringLiteral("        24.1.0"), QStringLiteral("        25.0.0")}},
        {"two languages of the given version",
         version25,
         {offered("bramo.studio", "25.0.0", "en-us"), offered("bramo.studio", "25.0.0", "de-de")},
         3,
         {},
         {},
         {QStringLiteral("The product bramo.studio,v=25.0.0 is offered in several languages. Name one with "
                         "--product-lang:"),
          QStringLiteral("        en-us"), QStringLiteral("        de-de")}},
    };
    for (const auto& each : cases) {
        const int code = Run(Product + each.more, [&each](FakeInstaller& e) { e.products = each.products; });
        EXPECT_EQ(code, each.exitCode) << each.name;
        for (const QString& line : each.printed) {
            EXPECT_TRUE(Printed(line)) << each.name << ": " << line.toStdString();
        }
        // A run that needs a choice must end before the engine is given a product, so there is no
        // active version or language to compare, just the absence of the call.
        if (each.exitCode == 0) {
            EXPECT_EQ(activeVersion, each.version) << each.name;
            EXPECT_EQ(activeLanguage, each.language) << each.name;
        } else {
            EXPECT_FALSE(calls.contains(QStringLiteral("SetActiveProduct"))) << each.name;
        }
    }
}

TEST_F(InstallExecutorSilentTest, CriticalPrerequisitesArePrintedAndFailTheRunBeforeInstalling)
{
    // The wait for statistics is set to 60000 ms below, twice the bound on the elapsed time, so a
    // run that sat out the wait could not pass.
    QElapsedTimer timer;
    timer.start();
    const int code = Run(
        Product,
        [](FakeInstaller& e) {
            // A warning and a critical result are both reported by the engine. It is the critical
            // one that stops the run, and its title and description are both printed.
            e.warnings = {Result(QStringLiteral("Low disk space"), QString())};
            e.critical = {Result(QStringLiteral("Wrong system"), QStringLiteral("Needs Debian 12."))};
        },
        60000);
    // The statistics answer came before the run was finalised; it still ends the run at once.
    EXPECT_LT(timer.elapsed(), 30000);
    EXPECT_FALSE(log.Contains(QStringLiteral("Statistics wait timeout expired")));
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(Printed(QStringLiteral("Wrong system")));
    EXPECT_TRUE(Printed(QStringLiteral("Needs Debian 12.")));
    EXPECT_TRUE(Printed(QStringLiteral("The system requirements are not met.")));
    // The statistics are sent although the installation never starts, so this run does have an
    // answer to wait for.
    EXPECT_TRUE(calls.contains(QStringLiteral("SendStatistics(5)")));
    EXPECT_FALSE(calls.contains(QStringLiteral("StartInstallation")));
    EXPECT_TRUE(Printed(QStringLiteral("Contact support.")));
}

TEST_F(InstallExecutorSilentTest, ComponentListsAreSelectedAndAFailedSelectionEndsWithThree)
{
    // The list is split at the colons: all becomes the selection of everything and bramo.extra is
    // then selected by its id.
    Run(Product + QStringList{QStringLiteral("--components"), QStringLiteral("all:bramo.extra")});
    EXPECT_TRUE(calls.contains(QStringLiteral("SelectAllComponents(1)")));
    EXPECT_TRUE(calls.contains(QStringLiteral("SelectComponents(bramo.extra)")));

    const int code = Run(Product + QStringList{QStringLiteral("--components"), QStringLiteral("a:b")},
                         [](FakeInstaller& e) {
                             // The engine refuses the selection and names b as the part it could
                             // not select; that name has to reach the user, and the code is 3, as
                             // for other choices the command line gets wrong.
                             e.selectOk = false;
                             e.notSelected = {QStringLiteral("b")};
                         });
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(Printed(QStringLiteral("These components could not be selected: b")));
    EXPECT_TRUE(Printed(QStringLiteral("The components could not be selected.")));
    EXPECT_FALSE(calls.contains(QStringLiteral("StartInstallation")));
}

// "-id" parts take components out of the default or full selection after the additions, so a modify can
// remove what is installed; the newest version of an id is the one deselected.
TEST_F(InstallExecutorSilentTest,
       ExcludedComponentsAreDeselectedAfterTheSelectionAndAnUnknownOneEndsWithThree)
{
    // Two versions of bramo.docs are there so that the tests can tell which one an exclusion by id
    // alone picks.
    const auto withComponents = [](FakeInstaller& e) {
        e.activeProduct = true;
        e.components = {{QStringLiteral("bramo.docs"), Core::Version(QStringLiteral("1.0")), QString()},
                        {QStringLiteral("bramo.docs"), Core::Version(QStringLiteral("2.0")), QString()},
                        {QStringLiteral("bramo.extra"), Core::Version(QStringLiteral("1.0")), QString()}};
    };
    const QStringList modify = {QStringLiteral("--action"), QStringLiteral("modify"),
                                QStringLiteral("--product-ver"), QStringLiteral("5.0")};
    // Traced through: default keeps the standard selection, +bramo.extra adds to it, and
    // -bramo.docs finds versions 1.0 and 2.0 and deselects 2.0. The prerequisite check comes after
    // both, so it sees the final selection.
    EXPECT_EQ(Run(Product + modify +
                      QStringList{QStringLiteral("--components"),
                                  QStringLiteral("default:+bramo.extra:-bramo.docs")},
                  withComponents),
              0);
    const qsizetype selected = calls.indexOf(QStringLiteral("SelectComponents(bramo.extra)"));
    const qsizetype deselected = calls.indexOf(QStringLiteral("DeselectComponent(bramo.docs,v=2.0)"));
    const qsizetype checked = calls.indexOf(QStringLiteral("CheckPrerequisitesAfterComponentSelection"));
    // indexOf gives -1 for a call that was not made, and -1 would pass the first comparison below
    // as if it came early. With selected known to be at least 0, a missing deselection fails that
    // comparison too.
    ASSERT_GE(selected, 0) << calls.join('\n').toStdString();
    EXPECT_LT(selected, deselected) << calls.join('\n').toStdString();
    EXPECT_LT(deselected, checked);
    // Version 1.0 of bramo.docs is left alone.
    EXPECT_EQ(calls.filter(QStringLiteral("DeselectComponent")).size(), 1);
    EXPECT_TRUE(calls.contains(QStringLiteral("StartInstallation")));

    Run(Product + QStringList{QStringLiteral("--components"), QStringLiteral("all:-bramo.extra")},
        withComponents);
    EXPECT_TRUE(calls.contains(QStringLiteral("SelectAllComponents(1)")));
    EXPECT_TRUE(calls.contains(QStringLiteral("DeselectComponent(bramo.extra,v=1.0)")));

    // One exclusion is known and one is not. The known one stands first, so this also shows that
    // the names are looked up before anything is deselected.
    const int code = Run(Product + QStringList{QStringLiteral("--components"),
                                               QStringLiteral("default:-bramo.extra:-bramo.none")},
                         withComponents);
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(Printed(QStringLiteral("These components could not be selected: bramo.none")));
    EXPECT_TRUE(calls.filter(QStringLiteral("DeselectComponent")).isEmpty()) << "nothing is half deselected";
    EXPECT_FALSE(calls.contains(QStringLiteral("StartInstallation")));
}

TEST_F(InstallExecutorSilentTest, AnInstallationFolderIsSetBeforeTheChecksAndARefusalEndsWithOne)
{
    const QStringList arguments =
        Product + QStringList{QStringLiteral("--install-dir"), QStringLiteral("/srv/studio"),
                              QStringLiteral("--components"), QStringLiteral("a")};
    EXPECT_EQ(Run(arguments), 0);
    // The components are selected before and after the folder is set.
    EXPECT_EQ(calls.count(QStringLiteral("SelectComponents(a)")), 2);
    EXPECT_TRUE(calls.contains(QStringLiteral("SetInstallationLocation(/srv/studio)")));
    EXPECT_TRUE(calls.contains(QStringLiteral("UpdatePreventDowngradeStates(1)")));

    // Three different refusals all end with 1 before the prerequisites are checked. Their messages
    // are looked for after the loop, which works because the log keeps those of each run.
    for (const SetLocationStatus status : {SetLocationStatus::Skipped, SetLocationStatus::FailedNoDirectory,
                                           SetLocationStatus::FailedDirectoryLocked}) {
        EXPECT_EQ(Run(arguments, [status](FakeInstaller& e) { e.locationStatus = status; }), 1);
        EXPECT_FALSE(calls.contains(QStringLiteral("CheckPrerequisitesAfterComponentSelection")));
    }
    EXPECT_TRUE(Printed(QStringLiteral("The installation folder /srv/studio could not be set.")));
    EXPECT_TRUE(Printed(QStringLiteral("/srv/studio is not a folder.")));
    EXPECT_TRUE(Printed(QStringLiteral(
        "The installation folder cannot be changed to /srv/studio: it is fixed at /opt/bramo/studio.")));

    // A refusal to write there names the system root when the folder lies outside it.
    const QString inside = root.Path(QStringLiteral("opt/studio"));
    // The engine gives the same refusal for both folders; the message depends on where the folder
    // lies. The first is outside the temporary system root of the fixture, the second below it.
    for (const QString& folder : {QStringLiteral("/srv/studio"), inside}) {
        EXPECT_EQ(Run(Product + QStringList{QStringLiteral("--install-dir"), folder},
                      [](FakeInstaller& e) {
                          e.locationStatus = SetLocationStatus::FailedInsufficientPermissions;
                      }),
                  1);
    }
    EXPECT_TRUE(Printed(
        QStringLiteral("Nothing can be installed into /srv/studio: it lies outside the system root %1.")
            .arg(root.Root())));
    EXPECT_TRUE(Printed(QStringLiteral("You have no permission to install into %1.").arg(inside)));
}

TEST_F(InstallExecutorSilentTest, AFailedOrRolledBackInstallationEndsWithOneAndTheEnginesErrors)
{
    // The three outcomes are alike to the caller: exit code 1, whether the installation failed,
    // was rolled back or was cancelled.
    for (const ExecutionStatus status :
         {ExecutionStatus::Fail, ExecutionStatus::Rollback, ExecutionStatus::Cancel}) {
        const int code = Run(Product, [status](FakeInstaller& e) {
            e.completion = status;
            e.userInterfaceErrors = {QStringLiteral("Package bramo.core failed.")};
        });
        EXPECT_EQ(code, 1);
    }
    EXPECT_TRUE(Printed(QStringLiteral("Package bramo.core failed.")));
    EXPECT_TRUE(Printed(QStringLiteral("The installer finished with code 1.")));
    // An installation that succeeded with some failures still counts as a success for the exit
    // code.
    EXPECT_EQ(Run(Product, [](FakeInstaller& e) { e.completion = ExecutionStatus::SuccessWithFail; }), 0);
}

TEST_F(InstallExecutorSilentTest, AFailedDownloadRollsBackAndEndsWithOne)
{
    // The address stands for a payload that fails to download. The run has to ask the engine for a
    // rollback and name the address in its output.
    const int code = Run(
        Product, [](FakeInstaller& e) { e.failingPayload = QStringLiteral("https://127.0.0.1:9/a.zip"); });
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(calls.contains(QStringLiteral("StartRollback")));
    EXPECT_TRUE(Printed(QStringLiteral("https://127.0.0.1:9/a.zip")));
}

TEST_F(InstallExecutorSilentTest, WithoutTheStatisticsAnswerTheRunEndsAfterTheWait)
{
    QElapsedTimer timer;
    timer.start();
    const int code = Run(
        Product, [](FakeInstaller& e) { e.statisticsAnswer = false; }, 300);
    EXPECT_EQ(code, 0);
    // A lower bound alone: the timer starts before the run, so the full wait of 300 ms lies inside
    // it, and a slow machine can only make it longer. The missing answer leaves the exit code at
    // 0.
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_TRUE(log.Contains(QStringLiteral("Statistics wait timeout expired")));
}

// Only a run whose statistics are on their way has an answer to wait for; the wait here is longer than
// any of these runs may take.
TEST_F(InstallExecutorSilentTest, ARunThatSentNoStatisticsEndsWithoutTheWait)
{
    // The code column shows that these runs end in different ways, 3, 2 and 1, so it is not a
    // particular exit code that skips the wait. An empty configure leaves the engine as it is by
    // default.
    struct Case
    {
        const char* name;
        QStringList arguments;
        std::function<void(FakeInstaller&)> configure;
        int code;
    };
    const QStringList update = Product + QStringList{QStringLiteral("--action"), QStringLiteral("update"),
                                                     QStringLiteral("--product-ver"), QStringLiteral("24.1")};
    const QList<Case> cases = {
        {"failed component selection",
         Product + QStringList{QStringLiteral("--components"), QStringLiteral("a:b")},
         [](FakeInstaller& e) { e.selectOk = false; }, 3},
        {"update check without updates", update, {}, 2},
        {"failed update check", update, [](FakeInstaller& e) { e.updateStatus = ExecutionStatus::Fail; }, 1},
    };
    for (const Case& c : cases) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(Run(c.arguments, c.configure, 60000), c.code) << c.name;
        // The wait alone would take 60000 ms, so a run that entered it and let it expire could not
        // stay below the bound.
        EXPECT_LT(timer.elapsed(), 60000) << c.name;
        EXPECT_FALSE(log.Contains(QStringLiteral("Statistics wait timeout expired"))) << c.name;
        EXPECT_FALSE(calls.contains(QStringLiteral("SendStatistics(5)"))) << c.name;
    }
}

TEST_F(InstallExecutorSilentTest, UpdateModeDownloadsTheActiveProductsUpdateAndForwardsTheLicenceAnswer)
{
    const QStringList update = Product + QStringList{QStringLiteral("--action"), QStringLiteral("update"),
                                                     QStringLiteral("--product-ver"), QStringLiteral("24.1")};
    // An update asks no licence answer of its own: the newer installer is given it.
    licence.clear();
    // The engine offers no updates by default, and that has a code of its own, 2, apart from the 1
    // of a failed check.
    EXPECT_EQ(Run(update), 2);
    EXPECT_TRUE(Printed(QStringLiteral("No updates were found.")));

    const int code = Run(update, [](FakeInstaller& e) {
        e.updates.insert({QStringLiteral("bramo.studio"), Core::Version(QStringLiteral("25.0")), QString()},
                         {});
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(calls.contains(QStringLiteral("StartProductUpdateDownload(bramo.studio,v=25.0)")));
    // Protects the lines below, which take the last two arguments: with fewer than two, the start
    // position would be negative.
    ASSERT_GE(updateArguments.size(), 2);
    // The options of this run held no licence answer, so the pair was added on the way to the
    // newer installer. It is looked for at the end because other arguments may come before it.
    EXPECT_EQ(updateArguments.mid(updateArguments.size() - 2),
              (QStringList{QStringLiteral("--eula"), QStringLiteral("accept")}));
    EXPECT_TRUE(Printed(QStringLiteral("The product update has started.")));
}

// Downloaded, but refused at its start: nothing updates the product, and the run says so.
TEST_F(InstallExecutorSilentTest, ARefusedStartOfTheDownloadedUpdateEndsTheRunWithOne)
{
    const QStringList update = Product + QStringList{QStringLiteral("--action"), QStringLiteral("update"),
                                                     QStringLiteral("--product-ver"), QStringLiteral("24.1")};
    licence.clear();
    const int refused = Run(update, [](FakeInstaller& e) {
        e.updates.insert({QStringLiteral("bramo.studio"), Core::Version(QStringLiteral("25.0")), QString()},
                         {});
        // The update is found and downloaded as in the test before; just the start of its
        // installer is refused.
        e.updateInstallStatus = ExecutionStatus::Fail;
    });
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(Printed(QStringLiteral("The product update has started.")));
    EXPECT_TRUE(Printed(QStringLiteral("The installer finished with code 1.")));
}

TEST_F(InstallExecutorSilentTest, IdeParametersAndTheConsentReachTheEngine)
{
    // Four kinds of value in one run: 1 selects the 2022 integration, 0 deselects the one for the
    // 2019 build tools, yes is neither and leads to no call for 2017, and Custom reaches the
    // engine as source 1, with a message that its path is missing.
    Run(Product + QStringList{QStringLiteral("--bramo-ulvenor-consent"), QStringLiteral("no"),
                              QStringLiteral("--property"), QStringLiteral("NEED_2022_INTEGRATION=1"),
                              QStringLiteral("--property"),
                              QStringLiteral("NEED_2019_BuildTools_INTEGRATION=0"),
                              QStringLiteral("--property"), QStringLiteral("NEED_2017_INTEGRATION=yes"),
                              QStringLiteral("--property"), QStringLiteral("EclipseSource=Custom")});
    EXPECT_TRUE(calls.contains(QStringLiteral("SetUlvenorConsentStatus(2)")));
    EXPECT_TRUE(calls.contains(QStringLiteral("SetVisualStudioVersionSelected(2022,1)")));
    EXPECT_TRUE(calls.contains(QStringLiteral("SetVisualStudioBuildToolsVersionSelected(2019,0)")));
    // Searches for the year with its bracket and comma, so it would find a call for 2017 of either
    // kind, the plain one or the one for the build tools.
    EXPECT_FALSE(calls.filter(QStringLiteral("(2017,")).size() > 0);
    EXPECT_TRUE(calls.contains(QStringLiteral("SetEclipseSource(1)")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Path to external Eclipse is not specified.")));
}

TEST_F(InstallExecutorSilentTest, NetworkOptionsReachTheEngine)
{
    // The replacement is one argument with a star between its halves: the part before it is what
    // gets replaced, the part after it what takes its place. The engine receives them as two
    // values.
    Run(Product + QStringList{QStringLiteral("--ignore-errors"), QStringLiteral("--download-url-replacement"),
                              QStringLiteral("https://a.example/*https://127.0.0.1:9/")});
    EXPECT_TRUE(calls.contains(QStringLiteral("SetIgnoreErrors(1)")));
    EXPECT_TRUE(
        calls.contains(QStringLiteral("AddDownloadUrlReplacement(https://a.example/,https://127.0.0.1:9/)")));
}

// The download time-out is the longest silence of any transfer; without the option each keeps its default.
TEST_F(InstallExecutorSilentTest, TheDownloadTimeoutOptionSetsTheWaitOfEveryTransfer)
{
    using Core::DownloadManager::DownloadTimings;
    // The timings are static and so shared by the whole process. Without this reset, a value left
    // by an earlier run could pass for the default.
    DownloadTimings::Reset();
    Run(Product);
    EXPECT_EQ(DownloadTimings::RangeTimeout(), 30000);
    EXPECT_EQ(DownloadTimings::RequestTimeout(), 10000);

    Run(Product + QStringList{QStringLiteral("--download-timeout"), QStringLiteral("1234")});
    // The two defaults differ, 30000 and 10000 ms, and the one option replaces both with 1234.
    EXPECT_EQ(DownloadTimings::RangeTimeout(), 1234);
    EXPECT_EQ(DownloadTimings::RequestTimeout(), 1234);
    // Puts the defaults back for tests that run later in the same process. The checks above are
    // EXPECTs, which do not leave the function, so this line is reached even when one of them
    // fails.
    DownloadTimings::Reset();
}

} // namespace
} // namespace BramoInstaller::TestSupport
