/*
 * Checks the searchers that answer from the machine itself: standard folders, processor
 * architecture, operating system, environment variables, and a fixed value. Some tests put a
 * searcher into a MetaVariablesManager and read variables by name, which covers the whole path
 * from request to stored value; others call Execute directly and compare the returned hash, which
 * shows what one searcher answers for a name it did or did not declare. Process environment
 * variables are shared state, so tests that change them do so through ScopedEnvironment.
 */
#include "core/metavariables/EnvironmentSearcher.h"
#include "core/metavariables/FixedValueSearcher.h"
#include "core/metavariables/HostArchitectureSearcher.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/metavariables/OperatingSystemSearcher.h"
#include "core/metavariables/StandardLocationSearcher.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QSysInfo>

#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::MetaVariables;

namespace {

template <typename Searcher, typename... Args>
std::shared_ptr<MetaVariablesManager> EnvironmentWith(Args&&... args)
{
    auto environment = std::make_shared<MetaVariablesManager>();
    // The searcher gets a plain pointer to the manager, which gives it no share in the manager's
    // ownership, so callers must hold the returned pointer for as long as they ask for values.
    environment->AddSearcher(std::make_shared<Searcher>(environment.get(), std::forward<Args>(args)...));
    return environment;
}

QStringList DeclaredNames(const ISearcher& searcher)
{
    QStringList names;
    for (const VariableId& id : searcher.GetVariableIds()) {
        names.append(id.name);
        // The flags are checked here so that each test that lists names also checks them. EXPECT
        // is used because the ASSERT macros cannot be used in a function that returns a value.
        EXPECT_FALSE(id.isRefreshable);
        EXPECT_FALSE(id.isPersistent);
    }
    return names;
}

TEST(StandardLocationSearcher, FoldersMapBelowTheSystemRootAndTheUsersXdgFolders)
{
    TestSupport::TempSystemRoot root;
    ASSERT_TRUE(root.IsValid());
    auto environment = EnvironmentWith<StandardLocationSearcher>();

    const struct
    {
        const char* variable;
        QString expected;
    } cases[] = {
        {"ProgramFiles32Folder", root.Path("opt")},
        {"CommonFiles32Folder", root.Path("opt/common")},
        {"CommonApplicationData", root.Path("var/lib")},
        {"SystemFolder", root.Path("usr/bin")},
        {"CommonStartMenuPrograms", root.Path("usr/share/applications")},
        {"LocalStartMenu", root.UserData()},
        {"LocalStartMenuPrograms", root.UserData() + "/applications"},
        {"LocalStartMenuProgramsStartUp", root.UserConfig() + "/autostart"},
        {"UserProfiles", root.Path("home")},
        {"PublicDocuments", root.Path("home/Public/Documents")},
        {"WindowsFolder", root.Root()},
        {"SystemDrive", root.Root()},
        {"LocalApplicationData", root.UserData()},
        {"UserHome", QStandardPaths::writableLocation(QStandardPaths::HomeLocation)},
        {"EffectiveUserHome", QStandardPaths::writableLocation(QStandardPaths::HomeLocation)},
        {"TempFolder", QStandardPaths::writableLocation(QStandardPaths::TempLocation)},
    };
    for (const auto& c : cases) {
        // The variable name is added to the message, since a bare path mismatch would not tell
        // which row of the table failed.
        EXPECT_EQ(environment->GetValue(c.variable, false).toString(), c.expected) << c.variable;
    }
    // Nothing is created by asking.
    EXPECT_FALSE(QFileInfo::exists(root.Path("home/Public")));
}

TEST(StandardLocationSearcher, SystemDriveIsEmptyForTheRealRootSoMarkersStillFormAbsolutePaths)
{
    TestSupport::ScopedEnvironment environmentVariables;
    environmentVariables.Unset("BRAMO_SYSTEM_ROOT");
    auto environment = EnvironmentWith<StandardLocationSearcher>();
    const QVariant drive = environment->GetValue("SystemDrive", false);
    // A valid variant holding empty text differs from an unknown variable: the drive is defined,
    // and its text happens to be empty.
    EXPECT_TRUE(drive.isValid());
    EXPECT_EQ(drive.toString(), "");
    EXPECT_EQ(environment->GetValue("ProgramFiles32Folder", false).toString(), "/opt");
    bool ok = false;
    // The marker is replaced by empty text, so "[SystemDrive]/opt/Tool" becomes "/opt/Tool". A
    // drive of "/" would give "//opt/Tool" instead.
    EXPECT_EQ(environment->ResolveAllNames("[SystemDrive]/opt/Tool", ok), "/opt/Tool");
    EXPECT_TRUE(ok);
}

TEST(StandardLocationSearcher, DeclaresItsVariablesInOrderAndAnswersNothingForOthers)
{
    StandardLocationSearcher searcher(nullptr);
    const QStringList names = DeclaredNames(searcher);
    // Three groups in a fixed order: indexes 0 to 5, 6 to 8 and 9 to 25, 26 names in total. The
    // check is fatal because names[9] below needs the list to be that long.
    ASSERT_EQ(names.size(), 6 + 3 + 17);
    EXPECT_EQ(names.mid(0, 6), QStringList({"ApplicationCache", "Desktop", "Documents", "Downloads",
                                            "LocalApplicationData", "UserHome"}));
    EXPECT_EQ(names.mid(6, 3), QStringList({"TempFolder", "EffectiveUserHome", "SystemDrive"}));
    EXPECT_EQ(names[9], "CommonApplicationData");
    EXPECT_EQ(names.last(), "WindowsFolder");
    // Names are compared with case: "TempFolder" is declared, but "tempfolder" gets an empty hash.
    EXPECT_TRUE(searcher.Execute("tempfolder").isEmpty());
    EXPECT_EQ(searcher.Execute("Documents").keys(), QStringList{"Documents"});
}

TEST(HostArchitectureSearcher, AnswersTheArchitectureOfTheHost)
{
    auto environment = EnvironmentWith<HostArchitectureSearcher>();
    const QString cpu = QSysInfo::currentCpuArchitecture();
    // The expected values depend on the machine running the test; on a processor other than x86_64
    // the architecture is expected to be Qt's own text.
    if (cpu == "x86_64") {
        EXPECT_EQ(environment->GetValue("HostArchitecture", false).toString(), "x64");
        EXPECT_EQ(environment->GetValue("HostArchitectureName", false).toString(),
                  QString::fromUtf8("Bramo® 64"));
    } else {
        EXPECT_EQ(environment->GetValue("HostArchitecture", false).toString(), cpu);
    }
    HostArchitectureSearcher searcher(nullptr);
    // An undeclared name is answered with false under that name, unlike StandardLocationSearcher,
    // which returns an empty hash.
    EXPECT_EQ(searcher.Execute("Other"), (QHash<QString, QVariant>{{"Other", false}}));
}

TEST(HostArchitectureSearcher, MapsEachProcessorText)
{
    const struct
    {
        const char* cpu;
        QString architecture;
        QString name;
    } cases[] = {{"i386", "x86", "QX-32"},
                 {"x86_64", "x64", QString::fromUtf8("Bramo® 64")},
                 {"arm64", "arm64", "arm64"}};
    for (const auto& c : cases) {
        // ValuesFor takes the processor text as an argument, so every row can be checked on any
        // host. The arm64 row passes through unchanged for both variables.
        const QHash<QString, QVariant> values = HostArchitectureSearcher::ValuesFor(c.cpu);
        EXPECT_EQ(values.value("HostArchitecture").toString(), c.architecture) << c.cpu;
        EXPECT_EQ(values.value("HostArchitectureName").toString(), c.name) << c.cpu;
    }
}

TEST(OperatingSystemSearcher, OneRequestDefinesAllFourVariables)
{
    TestSupport::LogCapture log;
    auto environment = EnvironmentWith<OperatingSystemSearcher>();
    EXPECT_EQ(environment->GetValue("OperatingSystemFamily", false).toString().isEmpty(), false);
    // From here on the second argument is true, which reads what is already defined, so these
    // values must come from the single request for OperatingSystemFamily above.
    EXPECT_EQ(environment->GetValue("OperatingSystemType", true).toString(), "Linux");
    EXPECT_EQ(environment->GetValue("OperatingSystemVersion", true).toString(), QSysInfo::kernelVersion());
    EXPECT_TRUE(environment->GetValue("OperatingSystemFriendlyName", true).isValid());
    EXPECT_TRUE(log.Contains("<MetaVariablesManager> Searcher 'OperatingSystemSearcher' is called for var "
                             "'OperatingSystemFamily'"));
    EXPECT_TRUE(log.Contains("<MetaVariablesManager> -------OperatingSystemSearcher--------"));
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<MetaVariablesManager> OperatingSystemVersion '%1'").arg(QSysInfo::kernelVersion())));
}

TEST(EnvironmentSearcher, AnswersTheCurrentValueOrItsDefault)
{
    TestSupport::ScopedEnvironment variables;
    variables.Unset("BRAMO_TEST_SEARCHED");
    EnvironmentSearcher withDefault(nullptr, {"A"}, "BRAMO_TEST_SEARCHED", "fallback");
    EnvironmentSearcher withoutDefault(nullptr, {"B"}, "BRAMO_TEST_SEARCHED", QString());
    EXPECT_EQ(withDefault.Execute("A").value("A").toString(), "fallback");
    const QVariant empty = withoutDefault.Execute("B").value("B");
    EXPECT_TRUE(empty.isValid());
    // The default was a null QString, but the answer is an empty string that is not null.
    EXPECT_FALSE(empty.toString().isNull());
    EXPECT_EQ(empty.toString(), "");
    // The same object answered "fallback" a moment ago, so the variable must be read on each
    // Execute and not kept from construction.
    variables.Set("BRAMO_TEST_SEARCHED", "now set");
    EXPECT_EQ(withDefault.Execute("Whatever").value("Whatever").toString(), "now set");
    EXPECT_EQ(DeclaredNames(withDefault), QStringList{"A"});
}

TEST(FixedValueSearcher, AnswersItsValueForEveryName)
{
    TestSupport::LogCapture log;
    FixedValueSearcher searcher(nullptr, {"Declared"}, "42");
    EXPECT_EQ(searcher.Execute("Declared"), (QHash<QString, QVariant>{{"Declared", "42"}}));
    // The value is returned under the name that was asked, even though only "Declared" was given
    // to the constructor.
    EXPECT_EQ(searcher.Execute("Undeclared"), (QHash<QString, QVariant>{{"Undeclared", "42"}}));
    EXPECT_TRUE(
        log.Contains("<MetaVariablesManager> Searcher 'FixedValueSearcher' is called for variable with "
                     "name 'Undeclared', and value '42'"));
}

} // namespace
