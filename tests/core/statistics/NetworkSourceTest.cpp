/*
 * Checks how a machine is classed as internal, external or unknown. A match on the domain name
 * decides without a look-up; otherwise a configured host is resolved and its address decides, and
 * suppressed internet access overrides both. ComputeNetworkSource works the answer out afresh on
 * each call, while ExternalSource keeps one answer for the process. Whether a look-up took place
 * is read from the log.
 */
#include "core/statistics/NetworkSource.h"
#include "tests/core/statistics/StatisticsFixture.h"

using namespace BramoInstaller::Core::Stat;
using namespace BramoInstaller::TestSupport;

namespace {

using NetworkSourceTest = StatisticsFixture;

// Every name here is a loopback address or a local domain given to the test: nothing leaves the machine.
TEST_F(NetworkSourceTest, DomainFragmentAndProbeAddressDecide)
{
    struct Case
    {
        const char* domainFragment; // null: not set
        const char* internalHost;   // null: not set
        const char* localDomain;
        int source;
        bool lookedUp;
    };
    const Case cases[] = {
        {nullptr, nullptr, "", NetworkSourceExternal, false},
        // An empty fragment is part of every name; it must not make every machine internal.
        {"", "", "lab.example", NetworkSourceExternal, false},
        {"corp.bramo", nullptr, "build7.CORP.bramo.example", NetworkSourceInternal, false},
        {"corp.bramo", nullptr, "home.example", NetworkSourceExternal, false},
        {nullptr, "127.0.0.2", "home.example", NetworkSourceInternal, true},
        {nullptr, "127.0.0.1", "home.example", NetworkSourceExternal, true},
    };
    for (const Case& c : cases) {
        if (c.domainFragment != nullptr) {
            SetEnvironment("BRAMO_STATISTICS_INTERNAL_DOMAIN", c.domainFragment);
        } else {
            machine.Environment().Unset("BRAMO_STATISTICS_INTERNAL_DOMAIN");
        }
        if (c.internalHost != nullptr) {
            SetEnvironment("BRAMO_STATISTICS_INTERNAL_HOST", c.internalHost);
        } else {
            machine.Environment().Unset("BRAMO_STATISTICS_INTERNAL_HOST");
        }
        // The log keeps growing from row to row, so only the difference between the two counts
        // tells whether this row resolved a host.
        const int before = log->Messages().filter(QStringLiteral("ExternalSource: resolved ip:")).size();
        EXPECT_EQ(ComputeNetworkSource(QString::fromLatin1(c.localDomain)), c.source) << c.localDomain;
        const int after = log->Messages().filter(QStringLiteral("ExternalSource: resolved ip:")).size();
        EXPECT_EQ(after > before, c.lookedUp) << c.localDomain;
    }
    // This compares whole entries, so the space at the end of the text matters.
    EXPECT_TRUE(log->Messages().contains(QStringLiteral("ExternalSource: resolved ip: 127.0.0.2 ")));
    EXPECT_TRUE(log->Messages().contains(
        QStringLiteral("ExternalSource: Source is resolved by internal Bramo host => Source is internal")));
    EXPECT_TRUE(log->Messages().contains(
        QStringLiteral("ExternalSource: Source is resolved by domain name => Source is internal")));
}

TEST_F(NetworkSourceTest, TheInternalHostComesFromItsSettingFileWhenNoVariableIsSet)
{
    // The spaces and the line break around the address must be ignored for the host to be
    // recognised.
    WriteSetting(QStringLiteral("internal-host"), "  127.0.0.2\n");
    EXPECT_EQ(ComputeNetworkSource(QString()), NetworkSourceInternal);

    // The variable wins over the file, and an empty one switches the look-up off.
    SetEnvironment("BRAMO_STATISTICS_INTERNAL_HOST", "");
    EXPECT_EQ(ComputeNetworkSource(QString()), NetworkSourceExternal);
}

TEST_F(NetworkSourceTest, SuppressedInternetMakesTheSourceUnknownWithoutALookUp)
{
    // On its own this host gives Internal, as the table above shows, so the Unknown below can only
    // come from the suppression.
    SetEnvironment("BRAMO_STATISTICS_INTERNAL_HOST", "127.0.0.2");
    SetEnvironment("BRAMO_SUPPRESS_INTERNET_CONNECTION", "True");

    EXPECT_EQ(ComputeNetworkSource(QStringLiteral("corp.example")), NetworkSourceUnknown);
    EXPECT_TRUE(log->Messages().contains(QStringLiteral(
        "ExternalSource: network source is Unknown because Internet connection is suppressed")));
    EXPECT_TRUE(log->Messages().filter(QStringLiteral("resolved ip")).isEmpty());
}

TEST_F(NetworkSourceTest, TheProcessKeepsItsFirstAnswer)
{
    // An earlier test in the same process may already have fixed this answer, so the test takes
    // whatever it gets and assumes no value.
    const int first = ExternalSource();
    // Picks the setting that would change a fresh answer: suppression is turned off if the first
    // was Unknown and on otherwise. Only a kept answer passes both checks below.
    SetEnvironment("BRAMO_SUPPRESS_INTERNET_CONNECTION", first == NetworkSourceUnknown ? "0" : "1");
    EXPECT_EQ(ExternalSource(), first);
    EXPECT_EQ(IsExternalSource(), first == NetworkSourceExternal);
}

} // namespace
