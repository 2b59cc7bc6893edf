/*
 * Runs QARVStatSender against a libqarv.so copied into a temporary program folder: one that
 * records its calls, one that lacks the expected export, or the real library. Send filters the
 * component names, loads the library, registers and collects per component and returns a count;
 * destroying the sender releases the collectors and unloads the library. Tests therefore put the
 * sender in a block of its own and look at the record after it. With the real library, local
 * services receive the metrics.
 */
#include "core/statistics/QARVStatSender.h"
#include "tests/core/statistics/StatisticsFixture.h"
#include "tests/core/statistics/qarv/RecordingQarvLog.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/QarvSandbox.h"
#include "tests/support/QarvServices.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

using namespace BramoInstaller::Core::Stat;
using namespace BramoInstaller::TestSupport;

namespace {

// Prepares the program folder and the file in which the recording library notes its calls. No
// library is installed yet, so each test decides which one the sender finds, if any.
class QARVStatSenderTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        programFolder = machine.Path(QStringLiteral("opt/bramo/installer"));
        ASSERT_TRUE(QDir().mkpath(programFolder));
        recordPath = machine.Path(QStringLiteral("qarv-calls.txt"));
        // Tells the recording library where to write. The variable has to be set before a sender
        // loads it, and the path is passed in the file system's own encoding.
        SetEnvironment("RECORDING_QARV_LOG", QFile::encodeName(recordPath));
        // Clears a refusal inherited from the surrounding environment, which would make
        // registrations fail in tests that expect them to succeed.
        machine.Environment().Unset("RECORDING_QARV_REFUSE");
    }

    // QFile::copy does not overwrite, so this works once per folder within a test. A failed
    // assertion leaves only this helper, not the calling test.
    void InstallLibrary(const QString& folder)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(RECORDING_QARV), QDir(folder).filePath(QStringLiteral("libqarv.so"))));
    }

    // Builds a new reader for each query, so calls written after an earlier query, such as the
    // unload, are seen too.
    QStringList Calls() const { return RecordingQarvLog(recordPath).Calls(); }
    QMap<QString, QString> Attributes(const QString& component) const
    {
        return RecordingQarvLog(recordPath).Attributes(component);
    }

    // InstallStatus and installStatus are different keys: the first goes into the numeric code,
    // the second is sent as text. Three values probe the conversion: a list with an empty and a
    // repeated part, a duration above the 32-bit limit of 2147483647, and a length that is no
    // number.
    static QMap<QString, QString> RunFields()
    {
        return {
            {QStringLiteral("InstallStatus"), QStringLiteral("success")},
            {QStringLiteral("UIMode"), QStringLiteral("silent")},
            {QStringLiteral("OnlineFlag"), QStringLiteral("online")},
            {QStringLiteral("InstallMode"), QStringLiteral("install")},
            {QStringLiteral("Platform"), QStringLiteral("Linux")},
            {QStringLiteral("ProductName"), QStringLiteral("Studio 2026")},
            {QStringLiteral("PackageId"), QStringLiteral("studio")},
            {QStringLiteral("installStatus"), QStringLiteral("successWithFail")},
            {QStringLiteral("coexistenceUpgrades"), QStringLiteral("b;;a;b")},
            {QStringLiteral("totalInstallDuration"), QStringLiteral("12345678901")},
            {QStringLiteral("installPathLength"), QStringLiteral("not a number")},
            {QStringLiteral("visualStudio2022Integration"), QStringLiteral("enabled")},
        };
    }

    QString programFolder;
    QString recordPath;
};

TEST_F(QARVStatSenderTest, EachDistinctComponentGetsOneMetricAndEverythingIsReleasedAndUnloaded)
{
    InstallLibrary(programFolder);
    {
        // The sender's lifetime is part of the test: the release and unload entries checked below
        // are written when this block ends.
        QARVStatSender sender(programFolder);
        // Five names come down to three metrics, since the second "core" and the empty name are
        // dropped.
        EXPECT_EQ(sender.Send(RunFields(), {"core", "docs", "core", "", "samples"}, ConsentStatus::Yes), 3);
        // The table is static state that any caller can ask about: present while the library is
        // loaded, gone after the sender's block.
        EXPECT_TRUE(QARVStatSender::HasFunctionTable());
    }
    EXPECT_FALSE(QARVStatSender::HasFunctionTable());

    const QString id = QStringLiteral("8044e855-a5b1-5c80-c307-525121d634b3");
    QStringList calls = Calls();
    // One get_api, three calls for each of the three components, three releases and one unload: 1
    // + 9 + 3 + 1 = 14. The assertion guards the slices taken below.
    ASSERT_EQ(calls.size(), 14) << calls.join('\n').toStdString();
    // Each registration states the user's Yes to the library: opted in (1), accepted (1).
    EXPECT_EQ(calls.mid(0, 10), (QStringList{
                                    "get_api",
                                    QStringLiteral("register core %1 0 level=1 url=").arg(id),
                                    "consent core level=1 state=1",
                                    "collect core legacyInstallData 79",
                                    QStringLiteral("register docs %1 0 level=1 url=").arg(id),
                                    "consent docs level=1 state=1",
                                    "collect docs legacyInstallData 79",
                                    QStringLiteral("register samples %1 0 level=1 url=").arg(id),
                                    "consent samples level=1 state=1",
                                    "collect samples legacyInstallData 79",
                                }));
    // The order of the releases among themselves is left open, so they are sorted before
    // comparing.
    QStringList releases = calls.mid(10, 3);
    releases.sort();
    EXPECT_EQ(releases, (QStringList{"release core", "release docs", "release samples"}));
    // The library goes only after every collector is released.
    EXPECT_EQ(calls.last(), QStringLiteral("unload"));

    // Types: 0 text, 2 int32, 4 int64.
    const QMap<QString, QString> attributes = Attributes(QStringLiteral("docs"));
    // The same 79 that the collect lines report: attributes without a field in the run are sent as
    // well, with an empty text or a zero.
    EXPECT_EQ(attributes.size(), 79);
    // Success, silent, online and install give 0x1111 = 4369, the same code that the JSON message
    // carries.
    EXPECT_EQ(attributes.value("legacy_install_status"), QStringLiteral("2 4369"));
    EXPECT_EQ(attributes.value("legacy_product_name"), QStringLiteral("0 [Linux] Studio 2026"));
    EXPECT_EQ(attributes.value("legacy_product_id"), QStringLiteral("0 studio"));
    EXPECT_EQ(attributes.value("installerStatisticsVersion"), QStringLiteral("2 1"));
    EXPECT_EQ(attributes.value("installStatus"), QStringLiteral("0 successWithFail"));
    // RunFields has no networkMode and the attribute still arrives, as offline. The OnlineFlag of
    // "online" does not feed it.
    EXPECT_EQ(attributes.value("networkMode"), QStringLiteral("0 offline"));
    // "b;;a;b" loses its empty part and the second b; the rest stay in the order of first
    // appearance and are not sorted.
    EXPECT_EQ(attributes.value("coexistenceUpgrades"), QStringLiteral("0 b;a"));
    EXPECT_EQ(attributes.value("preInstalledProducts"), QStringLiteral("0 "));
    EXPECT_EQ(attributes.value("totalInstallDuration"), QStringLiteral("4 12345678901"));
    EXPECT_EQ(attributes.value("downloadSize"), QStringLiteral("4 0"));
    // Text that is no number is sent as 0, and the metric still goes out.
    EXPECT_EQ(attributes.value("installPathLength"), QStringLiteral("2 0"));
    EXPECT_EQ(attributes.value("instancesCount"), QStringLiteral("2 0"));
    EXPECT_EQ(attributes.value("visualStudio2022Integration"), QStringLiteral("0 enabled"));
    EXPECT_EQ(attributes.value("buildTools2026Versions"), QStringLiteral("0 "));
    // Another component of the same run must carry exactly the same attribute names.
    EXPECT_EQ(attributes.keys(), Attributes(QStringLiteral("core")).keys());
}

TEST_F(QARVStatSenderTest, WithoutTheUsersYesNothingIsRegisteredOrSent)
{
    InstallLibrary(programFolder);
    // No answer from the user has to count as a No, so both values are tried.
    for (ConsentStatus consent : {ConsentStatus::No, ConsentStatus::Unknown}) {
        QARVStatSender sender(programFolder);
        EXPECT_EQ(sender.Send(RunFields(), {"core"}, consent), 0);
    }
    // Not even get_api may appear: the consent check comes before the library is loaded.
    EXPECT_TRUE(Calls().isEmpty()) << Calls().join('\n').toStdString();
    EXPECT_EQ(log->Messages().count(QStringLiteral(
                  "QARVStatSender: Statistics is not sending: the user did not agree to send usage data")),
              2);
}

TEST_F(QARVStatSenderTest, TheSwitchesStopItBeforeTheLibraryIsLoaded)
{
    InstallLibrary(programFolder);
    struct Case
    {
        const char* variable;
        const char* value;
        bool stops;
    };
    // The values are matched without regard to case, but "yes" is not one of them. That last row
    // also shows that the setup can send, so the empty records of the other rows mean something.
    for (const Case& c :
         {Case{"BRAMO_STATISTICS_DISABLE", "1", true}, Case{"BRAMO_STATISTICS_DISABLE", "True", true},
          Case{"BRAMO_SUPPRESS_INTERNET_CONNECTION", "TRUE", true},
          Case{"BRAMO_STATISTICS_DISABLE", "yes", false}}) {
        // Starts a new record, so the calls found below come from this row.
        QFile::remove(recordPath);
        SetEnvironment(c.variable, c.value);
        {
            QARVStatSender sender(programFolder);
            EXPECT_EQ(sender.Send(RunFields(), {"core"}, ConsentStatus::Yes), c.stops ? 0 : 1) << c.value;
        }
        EXPECT_EQ(Calls().isEmpty(), c.stops) << c.variable << "=" << c.value;
        // Rows use different variables, so a switch left on would also stop the rows after it.
        machine.Environment().Unset(c.variable);
    }
}

TEST_F(QARVStatSenderTest, AMissingLibraryIsLoggedAndTheRunGoesOn)
{
    // A copy reachable from the working folder is never picked up: only an absolute folder is loaded from.
    InstallLibrary(machine.Path(QStringLiteral("elsewhere")));
    // The working folder belongs to the whole process and later tests depend on it, so it is
    // remembered here and put back below.
    const QString workingFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(machine.Root()));
    {
        QARVStatSender sender(programFolder);
        EXPECT_EQ(sender.Send(RunFields(), {"core"}, ConsentStatus::Yes), 0);
        // From the current folder this path leads to the copy installed above, so a loader that
        // accepted relative folders would find it.
        QARVStatSender relative(QStringLiteral("elsewhere"));
        EXPECT_EQ(relative.Send(RunFields(), {"core"}, ConsentStatus::Yes), 0);
        QARVStatSender current(QStringLiteral("."));
        EXPECT_EQ(current.Send(RunFields(), {"core"}, ConsentStatus::Yes), 0);
    }
    // The block above contains only EXPECT checks, so a failed one still gets as far as restoring
    // the folder.
    ASSERT_TRUE(QDir::setCurrent(workingFolder));
    EXPECT_TRUE(Calls().isEmpty());
    // One warning for each of the three senders: the folder without a library, the relative path
    // and the dot.
    EXPECT_EQ(
        log->LeveledMessages().count(QStringLiteral("WARNING : QARVStatSender: fail to load QARVLibrary.")),
        3);
    // Destroying a sender that loaded nothing is logged as well and does no harm to the run.
    EXPECT_TRUE(log->Messages().contains(QStringLiteral("QARVStatSender: fail to unload QARVLibrary")));
}

TEST_F(QARVStatSenderTest, ALibraryWithoutTheExportCountsAsMissing)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(RECORDING_QARV_WITHOUT_EXPORT),
                            QDir(programFolder).filePath(QStringLiteral("libqarv.so"))));
    {
        QARVStatSender sender(programFolder);
        EXPECT_EQ(sender.Send(RunFields(), {"core"}, ConsentStatus::Yes), 0);
        // Asked while the sender still lives, so the answer reflects the failed load and not the
        // clean-up.
        EXPECT_FALSE(QARVStatSender::HasFunctionTable());
    }
    // The single "unload" shows that the library was loaded and let go again, and the absence of
    // get_api that no call went into it.
    EXPECT_EQ(Calls(), (QStringList{"unload"}));
    EXPECT_TRUE(log->LeveledMessages().contains(
        QStringLiteral("WARNING : QARVStatSender: fail to load QARVLibrary.")));
}

TEST_F(QARVStatSenderTest, NothingToSendLoadsNothing)
{
    InstallLibrary(programFolder);
    {
        QARVStatSender sender(programFolder);
        // An empty list and a list of empty names both leave no component, which has to be noticed
        // before loading.
        EXPECT_EQ(sender.Send(RunFields(), {}, ConsentStatus::Yes), 0);
        EXPECT_EQ(sender.Send(RunFields(), {"", ""}, ConsentStatus::Yes), 0);
    }
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(QARVStatSenderTest, AFailedRegistrationSkipsOnlyThatComponent)
{
    InstallLibrary(programFolder);
    // Makes the recording library turn down the registration of "docs" only.
    SetEnvironment("RECORDING_QARV_REFUSE", "docs");
    {
        QARVStatSender sender(programFolder);
        // The refused component comes first on purpose: "core" must still be processed after it,
        // and the count covers only what was collected.
        EXPECT_EQ(sender.Send(RunFields(), {"docs", "core"}, ConsentStatus::Yes), 1);
    }
    EXPECT_EQ(Calls().filter(QStringLiteral("collect ")), (QStringList{"collect core legacyInstallData 79"}));
    EXPECT_TRUE(Calls().contains(QStringLiteral("refuse docs")));
    EXPECT_TRUE(
        log->LeveledMessages().contains(QStringLiteral("WARNING : QARVStatSender: can't process anonymous "
                                                       "installation data for 'docs' component, collector is "
                                                       "nullptr.")));
}

TEST_F(QARVStatSenderTest, ASecondSendingLoadsTheLibraryAgain)
{
    InstallLibrary(programFolder);
    // Each round has its own sender, so the library is unloaded at the end of the first and must
    // be loaded and set up anew in the second.
    for (int round = 0; round < 2; ++round) {
        QARVStatSender sender(programFolder);
        EXPECT_EQ(sender.Send(RunFields(), {"core"}, ConsentStatus::Yes), 1);
    }
    // Both rounds write to the same record, hence two of each.
    EXPECT_EQ(Calls().count(QStringLiteral("get_api")), 2);
    EXPECT_EQ(Calls().count(QStringLiteral("unload")), 2);
    EXPECT_EQ(Calls().filter(QStringLiteral("register core")).size(), 2);
}

// The real library in its null-collector mode, which accepts nothing and sends nothing, driven through
// the same table: registration, collection, release and unload must hold together with it too.
TEST_F(QARVStatSenderTest, TheRealLibraryIsDrivenThroughItsTable)
{
    // Has to be in the environment before the library is loaded below.
    SetEnvironment("QARV_NULL_COLLECTOR", "1");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(REAL_QARV), QDir(programFolder).filePath(QStringLiteral("libqarv.so"))));
    for (int round = 0; round < 2; ++round) {
        QARVStatSender sender(programFolder);
        // The count is 0 although both components go through registration and collection, because
        // in this mode no metric is accepted. The log checks below tell this apart from a library
        // that failed to load.
        EXPECT_EQ(sender.Send(RunFields(), {"core", "docs"}, ConsentStatus::Yes), 0);
        EXPECT_TRUE(QARVStatSender::HasFunctionTable());
    }
    EXPECT_FALSE(QARVStatSender::HasFunctionTable());
    const QStringList lines = log->LeveledMessages();
    // Two rounds with one "docs" entry each. The result '0' in the text is the refusal that keeps
    // the count at 0.
    EXPECT_EQ(
        lines.count(QStringLiteral("MESSAGE : QARVStatSender: collected anonymous installation data for "
                                   "'docs' component with result '0'.")),
        2);
    // An empty result here means that registration produced a collector each time, even in this
    // mode.
    EXPECT_TRUE(lines.filter(QStringLiteral("collector is nullptr")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("fail to load")).isEmpty());
}

} // namespace

namespace {

// The real library with its own local server playing the policy service and the ingest endpoint on
// 127.0.0.1: what the sender hands over reaches the endpoint once per component, with its attributes.
TEST_F(QARVStatSenderTest, TheRealLibraryDeliversEachComponentsMetricToItsEndpoint)
{
    // Declared before the services and the sender, so it is destroyed after both.
    QarvSandbox sandbox{0};
    QarvServices services({"core", "docs"});
    // Set before the sender exists, so the library asks the local policy service from the start.
    sandbox.Environment().Set("QARV_POLICY_SERVICE_URL", services.PolicyUrl());
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(REAL_QARV), QDir(programFolder).filePath(QStringLiteral("libqarv.so"))));
    {
        QARVStatSender sender(programFolder);
        // "core" is named twice but counted once.
        EXPECT_EQ(sender.Send(RunFields(), {"core", "docs", "core"}, ConsentStatus::Yes), 2);
    }
    EXPECT_FALSE(QARVStatSender::HasFunctionTable());

    // The sender is already gone at this point. Arrival at the endpoint can lag behind Send, so
    // the test waits for both metrics instead of looking once.
    const auto points = services.WaitForMetric("legacyInstallData", 2);
    ASSERT_EQ(points.size(), 2u);
    for (const auto& point : points) {
        // OTLP carries every integer as "intValue", which the endpoint reads back as 64 bits.
        EXPECT_EQ(std::get<int64_t>(point.attribs.at("legacy_install_status")), 4369);
        EXPECT_EQ(std::get<std::string>(point.attribs.at("installStatus")), "successWithFail");
        EXPECT_EQ(std::get<std::string>(point.attribs.at("coexistenceUpgrades")), "b;a");
        EXPECT_EQ(std::get<int64_t>(point.attribs.at("totalInstallDuration")), 12345678901);
    }
    // Counts once more over everything received, so an additional metric for the repeated "core"
    // would be noticed.
    std::vector<std::string> names = services.MetricNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "legacyInstallData"), 2);
}

// An opted-in run whose policy service answers with a policy that records no consent level: the metric
// carries the reserved attributes that the policy allows an opted-in user.
TEST_F(QARVStatSenderTest, APolicyWithoutAConsentLevelLetsTheOptedInRunSendTheReservedAttributes)
{
    QarvSandbox sandbox{0};
    // Given no components, because the policy comes from another server in this test. This object
    // supplies the policy text to start from and receives the metrics.
    QarvServices services(std::vector<std::string>{});
    LoopbackHttpServer policyService;
    ASSERT_TRUE(policyService.IsListening());
    // Starting from a complete policy and removing one member keeps the rest acceptable, so the
    // missing consent level is the only difference.
    nlohmann::json policy = nlohmann::json::parse(services.PolicyFor("core").to_json_string());
    policy.erase("consent_level");
    policyService.SetPostAnswer(QStringLiteral("/policy-service"), QByteArray::fromStdString(policy.dump()));
    // Points the library at the server with the altered policy and not at services.PolicyUrl().
    sandbox.Environment().Set("QARV_POLICY_SERVICE_URL",
                              policyService.Url(QStringLiteral("/policy-service")).toStdString());
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(REAL_QARV), QDir(programFolder).filePath(QStringLiteral("libqarv.so"))));
    {
        QARVStatSender sender(programFolder);
        EXPECT_EQ(sender.Send(RunFields(), {"core"}, ConsentStatus::Yes), 1);
    }
    // Shows that the altered policy really was requested; without this, the attributes below could
    // stem from some other policy.
    EXPECT_EQ(policyService.CountRequests("POST", QStringLiteral("/policy-service")), 1);

    const auto points = services.WaitForMetric("legacyInstallData", 1, std::chrono::seconds(120));
    ASSERT_EQ(points.size(), 1u);
    const auto& attributes = points.front().attribs;
    // RunFields contains none of these names, so they must have been added on the way from the
    // sender to the endpoint.
    for (const char* reserved : {"client_id", "session_id", "os", "opt_level", "country_code"}) {
        EXPECT_EQ(attributes.count(reserved), 1u) << reserved;
    }
    // The component name given to Send arrives as the session id.
    EXPECT_EQ(std::get<std::string>(attributes.at("session_id")), "core");
    // Opting in does not bring every attribute along: this one must stay out.
    EXPECT_EQ(attributes.count("personal_id"), 0u);
}

// With the user's No or no answer the real library is never even loaded, so its services hear nothing.
TEST_F(QARVStatSenderTest, TheRealLibrarysServicesHearNothingWithoutTheUsersYes)
{
    QarvSandbox sandbox{0};
    QarvServices services({"core"});
    // The address is valid and the real library is in place, so if it were loaded and used, its
    // request would show up in the check at the end.
    sandbox.Environment().Set("QARV_POLICY_SERVICE_URL", services.PolicyUrl());
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(REAL_QARV), QDir(programFolder).filePath(QStringLiteral("libqarv.so"))));
    for (ConsentStatus consent : {ConsentStatus::No, ConsentStatus::Unknown}) {
        // Each sender is destroyed before the next round, so the final check also covers whatever
        // its clean-up might send.
        QARVStatSender sender(programFolder);
        EXPECT_EQ(sender.Send(RunFields(), {"core"}, consent), 0);
    }
    EXPECT_TRUE(services.Received().empty());
}

} // namespace
