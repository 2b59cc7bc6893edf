/*
 * Tests the checks for processor, operating system and file system, each of which compares a fact
 * about the host with a list from the manifest. Most facts are set by hand in the environment or
 * written to a made-up mount table, so the outcome does not depend on the machine. Two tests use
 * the real processor and the real mount table instead, and skip where the host does not suit them.
 * Results are looked up by an id that the check composes from its own list.
 */
#include "core/manifest/FileSystemTypeConversion.h"
#include "core/manifest/reader/SupportedOperatingSystemReader.h"
#include "core/metavariables/HostArchitectureSearcher.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/MountTable.h"
#include "core/prerequisites/PreRequisiteSupportedHostArchitecture.h"
#include "core/prerequisites/PreRequisiteSupportedOS.h"
#include "core/prerequisites/PreRequisiteUnsupportedFileSystems.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>

using namespace BramoInstaller;
using namespace BramoInstaller::PreRequisiteManager;
using Core::InstallMode;
using DataModel::FileSystemType;
using DataModel::HostArchitecture;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;
using MetaVariables::MetaVariablesManager;

namespace {

// The sequence has no default here because these checks run at different times: the file system
// check before installing, the processor and system checks after loading. The empty set leaves no
// id out.
QHash<QString, PreRequisiteResult> RunCheck(IPreRequisite& check, MetaVariablesManager& environment,
                                            PreRequisiteSequence sequence,
                                            InstallMode mode = InstallMode::Install)
{
    return check.Execute(environment, mode, sequence, {});
}

TEST(PreRequisiteSupportedHostArchitecture, AnX86OnlyManifestFailsCriticallyOnThisX64Host)
{
    // The expected failure and the "x64" in the log both depend on the real processor.
    if (QSysInfo::currentCpuArchitecture() != "x86_64") {
        GTEST_SKIP() << "needs an x86-64 host";
    }
    MetaVariablesManager environment;
    // The architecture comes from a searcher here, while the next test sets the variable directly.
    // The searcher holds a plain pointer to the environment it is added to.
    environment.AddSearcher(std::make_shared<MetaVariables::HostArchitectureSearcher>(&environment));
    TestSupport::LogCapture log;

    PreRequisiteSupportedHostArchitecture x86Only({}, {HostArchitecture::X86});
    const auto failed = RunCheck(x86Only, environment, PreRequisiteSequence::AfterLoading);
    ASSERT_EQ(failed.keys(), QStringList{"supportedHostArchitecture.x86"});
    const PreRequisiteResult& result = failed.value("supportedHostArchitecture.x86");
    EXPECT_EQ(result.GetType(), PreRequisiteType::Critical);
    EXPECT_EQ(result.GetPreRequisiteTitle(), "[PreRequisiteSupportedHostArchitectureTitle]");
    EXPECT_EQ(result.GetPreRequisiteDescription(), "[PreRequisiteSupportedHostArchitectureDescription]");
    EXPECT_TRUE(log.Contains("Current Architecture = [x64]"));

    // The list names X64 twice and puts it first, yet the id is "x86.x64": duplicates are dropped
    // and the order is fixed, so equivalent manifests give the same id.
    PreRequisiteSupportedHostArchitecture both(
        {}, {HostArchitecture::X64, HostArchitecture::X86, HostArchitecture::X64});
    EXPECT_EQ(both.GetPreRequisiteIds(InstallMode::Modify, InstallationConditionSequence),
              QSet<QString>{"supportedHostArchitecture.x86.x64"});
    // The installation condition is a second occasion on which this check runs, besides
    // AfterLoading.
    const auto passed = RunCheck(both, environment, InstallationConditionSequence);
    ASSERT_TRUE(passed.contains("supportedHostArchitecture.x86.x64"));
    EXPECT_TRUE(passed.value("supportedHostArchitecture.x86.x64").IsNull());

    // Neither before installing nor for removal; an empty list has no id.
    EXPECT_TRUE(RunCheck(both, environment, PreRequisiteSequence::BeforeInstall).isEmpty());
    EXPECT_TRUE(
        RunCheck(both, environment, PreRequisiteSequence::AfterLoading, InstallMode::Remove).isEmpty());
    PreRequisiteSupportedHostArchitecture none({}, {});
    EXPECT_TRUE(none.GetPreRequisiteIds(InstallMode::Install, PreRequisiteSequence::AfterLoading).isEmpty());
}

TEST(PreRequisiteSupportedHostArchitecture, AnotherProcessorFailsWhateverIsListed)
{
    MetaVariablesManager environment;
    // Set by hand, so this case needs no ARM machine. Even a list with both known architectures
    // must not let another processor pass.
    environment.SetValue("HostArchitecture", "arm64");
    PreRequisiteSupportedHostArchitecture both({}, {HostArchitecture::X86, HostArchitecture::X64});
    const auto results = RunCheck(both, environment, PreRequisiteSequence::AfterLoading);
    EXPECT_FALSE(results.value("supportedHostArchitecture.x86.x64").IsNull());
}

// One row of the table: a manifest record, the circumstances of the run and the expected outcome.
// For a row that passes, the type and the two texts are not compared.
struct OsCase
{
    const char* label;
    // JSON text that goes through the manifest's own deserializer, so a row covers reading the
    // record as well as judging it.
    const char* record;
    PreRequisiteSequence sequence;
    bool consoleMode;
    const char* idPrefix; // empty: passes
    PreRequisiteType type;
    const char* title;
    const char* description;
};

// Adds nothing to the base class; it gives the test and its table of rows a common name.
class PreRequisiteSupportedOSTest : public ::testing::TestWithParam<OsCase>
{
};

TEST_P(PreRequisiteSupportedOSTest, MatchesTypeFamilyAndVersion)
{
    const OsCase& c = GetParam();
    const DataModel::SupportedOperatingSystem record = TestSupport::ReadJsonText(
        QString::fromUtf8(c.record), DataModel::DeserializeSupportedOperatingSystem);
    MetaVariablesManager environment;
    // The host is the same for all rows. The family is in capitals while the records say "debian",
    // so the comparison has to ignore case, and the version carries a suffix that must not stop
    // 6.1.0 from being found in a range.
    environment.SetValue("OperatingSystemType", "Linux");
    environment.SetValue("OperatingSystemFamily", "DEBIAN");
    environment.SetValue("OperatingSystemVersion", "6.1.0-18-amd64");
    // In the other rows the variable stays unset, so the check also has to cope with its absence.
    if (c.consoleMode) {
        environment.SetValue("ConsoleMode", true);
    }
    PreRequisiteSupportedOS check({}, record);
    // The table gives only the beginning of the id, so the full id is asked from the check.
    // Execute must then use exactly this id as its key, or a result could not be matched to its
    // announcement.
    const QSet<QString> ids = check.GetPreRequisiteIds(InstallMode::Install, c.sequence);
    ASSERT_EQ(ids.size(), 1);
    const QString id = *ids.begin();
    const auto results = RunCheck(check, environment, c.sequence);
    ASSERT_EQ(results.keys(), QStringList{id});
    const PreRequisiteResult& result = results.value(id);
    if (QString(c.idPrefix).isEmpty()) {
        EXPECT_TRUE(result.IsNull()) << result.GetPreRequisiteTitle().toStdString();
        return;
    }
    EXPECT_TRUE(id.startsWith(QString::fromUtf8(c.idPrefix))) << id.toStdString();
    EXPECT_EQ(result.GetType(), c.type);
    EXPECT_EQ(result.GetPreRequisiteTitle(), c.title);
    EXPECT_EQ(result.GetPreRequisiteDescription(), c.description);
}

// Version 6.1.0 lies in [6.0,7.0) and passes, but not in [7.0,). A record of type warning normally
// yields a warning, with two exceptions: as an installation condition it becomes critical, id
// included, and a match in the unsupported list is critical although the id keeps its "warning."
// prefix. Without a supported list the id has no severity prefix. Console mode only selects the
// description ending in Silent. The labels become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreRequisiteSupportedOSTest,
    ::testing::Values(
        OsCase{"supportedInRange",
               R"j({"type":"critical","supported":[{"type":"debian","version":"[6.0,7.0)"}]})j",
               PreRequisiteSequence::AfterLoading, false, "", PreRequisiteType::Critical, "", ""},
        OsCase{"outOfRangeCritical",
               R"j({"type":"critical","supported":[{"type":"debian","version":"[7.0,)"}]})j",
               PreRequisiteSequence::AfterLoading, false, "critical.Supported.Debian-",
               PreRequisiteType::Critical, "[PreRequisiteNotSupportedOSTitle]",
               "[PreRequisiteNotSupportedOSDescription]"},
        OsCase{"otherFamilyWarning", R"j({"type":"warning","supported":[{"type":"fedora"}]})j",
               PreRequisiteSequence::AfterLoading, false, "warning.Supported.Fedora-",
               PreRequisiteType::Warning, "[PreRequisiteNotTestedOSTitle]",
               "[PreRequisiteNotTestedOSDescription]"},
        OsCase{"warningInConsole", R"j({"type":"warning","supported":[{"type":"fedora"}]})j",
               PreRequisiteSequence::AfterLoading, true, "warning.", PreRequisiteType::Warning,
               "[PreRequisiteNotTestedOSTitle]", "[PreRequisiteNotTestedOSDescriptionSilent]"},
        OsCase{"conditionIsCritical", R"j({"type":"warning","supported":[{"type":"fedora"}]})j",
               InstallationConditionSequence, false, "critical.Supported.Fedora-", PreRequisiteType::Critical,
               "[PreRequisiteNotSupportedOSTitle]", "[PreRequisiteNotSupportedOSDescription]"},
        OsCase{"unsupportedWins",
               R"j({"type":"warning","supported":[{"type":"debian"}],"unsupported":[{"type":"debian"}]})j",
               PreRequisiteSequence::AfterLoading, false, "warning.", PreRequisiteType::Critical,
               "[PreRequisiteNotSupportedOSTitle]", "[PreRequisiteNotSupportedOSDescription]"},
        OsCase{"onlyUnsupportedHasNoPrefix", R"j({"type":"critical","unsupported":[{"type":"debian"}]})j",
               PreRequisiteSequence::AfterLoading, true, "UnSupported.Debian-", PreRequisiteType::Critical,
               "[PreRequisiteNotSupportedOSTitle]", "[PreRequisiteNotSupportedOSDescriptionSilent]"}),
    [](const ::testing::TestParamInfo<OsCase>& info) { return std::string(info.param.label); });

TEST(PreRequisiteSupportedOS, AVersionThatIsNoVersionIsRecordedAsACheckThatCouldNotBePerformed)
{
    // The record gives no version range, so the family alone would be enough to pass.
    const auto record =
        TestSupport::ReadJsonText(QStringLiteral(R"j({"type":"critical","supported":[{"type":"debian"}]})j"),
                                  DataModel::DeserializeSupportedOperatingSystem);
    MetaVariablesManager environment;
    environment.SetValue("OperatingSystemType", "Linux");
    environment.SetValue("OperatingSystemFamily", "debian");
    // The version is parsed even though nothing is compared with it, and text that is no version
    // makes the check throw. Execute then records that the check could not be performed, with the
    // parser's message as the reason.
    environment.SetValue("OperatingSystemVersion", "unknown");
    PreRequisiteSupportedOS check({}, record);
    const auto results = RunCheck(check, environment, PreRequisiteSequence::AfterLoading);
    ASSERT_EQ(results.size(), 1);
    const PreRequisiteResult result = results.begin().value();
    EXPECT_FALSE(result.IsNull());
    EXPECT_EQ(result.GetPreRequisiteTitle(), "[PreRequisiteCheckNotPerformedTitle|Check[Supported OS]]");
    EXPECT_EQ(result.GetPreRequisiteDescription(),
              "[PreRequisiteCheckNotPerformedDescription|Reason[Incorrect version format: unknown]]");
}

// The type table's key for what the kernel reports, as the check derives it.
QString TableKey(const QString& kernelName)
{
    // Digits and punctuation go first, so "ext4" becomes "ext" and matches the one manifest type
    // for that family. The names that differ altogether are mapped afterwards: "vfat" and "msdos"
    // to "fat", "fuseblk" to "ntfs".
    QString key = QString(kernelName).remove(QRegularExpression("[^A-Za-z]"));
    return (key == "vfat" || key == "msdos") ? QStringLiteral("fat")
           : key == "fuseblk"                ? QStringLiteral("ntfs")
                                             : key;
}

TEST(PreRequisiteUnsupportedFileSystems, AForbiddenFileSystemOnTheTestFoldersVolumeFails)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The volume is whatever the temporary directory happens to lie on, so the forbidden type is
    // worked out from it instead of being fixed.
    const QString kernelName = Platform::MountTable().FileSystemType(dir.path());
    ASSERT_FALSE(kernelName.isEmpty());
    MetaVariablesManager environment;
    TestSupport::LogCapture log;
    // Only a starting value, needed because the assignment happens inside the try block. It is
    // never used: if the conversion throws, the skip leaves the test.
    FileSystemType type = FileSystemType::Gpfs;
    try {
        type = DataModel::StringToFileSystemType(TableKey(kernelName));
    } catch (const Core::CoreException&) {
        GTEST_SKIP() << "the test folder lies on " << kernelName.toStdString()
                     << ", which manifests cannot name";
    }
    const QString typeName = DataModel::FileSystemTypeToString(type);
    // A type that is certainly not the host's: "apfs", or "hfs" if the host itself uses apfs. It
    // stands beside the real type in the first check and alone in the second, which must pass.
    const QString other = type == FileSystemType::Apfs ? "hfs" : "apfs";
    // The folder does not exist yet, so the check has to find the volume through an existing
    // parent.
    PreRequisiteUnsupportedFileSystems forbidden({}, dir.filePath("not/yet"),
                                                 {DataModel::StringToFileSystemType(other), type});
    const QString id = "unsupported-file-systems " + other + " " + typeName;
    EXPECT_EQ(forbidden.GetPreRequisiteIds(InstallMode::Modify, PreRequisiteSequence::BeforeInstall),
              QSet<QString>{id});
    const auto results = RunCheck(forbidden, environment, PreRequisiteSequence::BeforeInstall);
    ASSERT_EQ(results.keys(), QStringList{id});
    const PreRequisiteResult& result = results.value(id);
    EXPECT_EQ(result.GetType(), PreRequisiteType::CriticalRetry);
    // The user sees the name of the actual file system, not the manifest's type: on an ext4 volume
    // the message says "ext4", although the forbidden type is the general one for ext.
    EXPECT_EQ(result.GetPreRequisiteTitle(),
              QStringLiteral("[FixedPrereqErrorBriefUnsupportedFileSystems|FileSystem[%1]]").arg(kernelName));
    EXPECT_EQ(result.GetPreRequisiteDescription(),
              QStringLiteral("[FixedPrereqErrorDescrUnsupportedFileSystems|FileSystem[%1]]").arg(kernelName));
    EXPECT_TRUE(log.Contains(QStringLiteral("File system: %1 ").arg(kernelName)));
    EXPECT_TRUE(log.Contains(QStringLiteral("%1 is not allowed").arg(kernelName)));

    // Same volume, but now only the other type is forbidden, which shows that the failure above
    // came from the matching entry.
    PreRequisiteUnsupportedFileSystems allowed({}, dir.path(), {DataModel::StringToFileSystemType(other)});
    const auto passed = RunCheck(allowed, environment, PreRequisiteSequence::BeforeInstall);
    ASSERT_EQ(passed.size(), 1);
    EXPECT_TRUE(passed.begin().value().IsNull());
    EXPECT_TRUE(RunCheck(allowed, environment, PreRequisiteSequence::AfterLoading).isEmpty());
}

TEST(PreRequisiteUnsupportedFileSystems, KernelNamesReadAsTheManifestsNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Symbolic links are resolved first, so the mount point written to the table and the path
    // given to the check are spelled alike.
    const QString folder = QDir(dir.path()).canonicalPath();
    // Both kernel names for FAT match Fat and are shown as "fat32", and it does not matter that
    // Fat comes second in a list. The last row shows that Exfat does not cover "vfat", although
    // the names are close.
    const struct
    {
        const char* kernel;
        QList<FileSystemType> forbidden;
        const char* shown; // empty: passes
    } cases[] = {
        {"vfat", {FileSystemType::Fat}, "fat32"},
        {"msdos", {FileSystemType::Exfat, FileSystemType::Fat}, "fat32"},
        {"fuseblk", {FileSystemType::Ntfs}, "ntfs"},
        {"ext4", {FileSystemType::Ext}, "ext4"},
        {"vfat", {FileSystemType::Exfat}, ""},
    };
    MetaVariablesManager environment;
    for (const auto& c : cases) {
        const QString table = dir.filePath("mountinfo");
        // Two lines in the format of the kernel's mountinfo: the root on ext4 and the test folder
        // on the type of this row. Both mount points contain the folder, so the check has to take
        // the deeper one; with the root's entry the "vfat" row would see ext4 and pass.
        TestSupport::WriteFile(table, QStringLiteral("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                                     "2 1 8:2 / %1 rw - %2 /dev/sdb1 rw\n")
                                          .arg(folder, c.kernel)
                                          .toUtf8());
        // The mount table object is created only after the file has been rewritten, so each round
        // works with its own file system type.
        PreRequisiteUnsupportedFileSystems check({}, folder, c.forbidden, Platform::MountTable(table));
        const auto results = RunCheck(check, environment, PreRequisiteSequence::BeforeInstall);
        // The entry must be there before its value is read, so a row that should pass cannot
        // succeed merely because the check did not run.
        ASSERT_EQ(results.size(), 1) << c.kernel;
        const PreRequisiteResult& result = results.begin().value();
        if (QString(c.shown).isEmpty()) {
            EXPECT_TRUE(result.IsNull()) << c.kernel;
            continue;
        }
        EXPECT_EQ(result.GetPreRequisiteTitle(),
                  QStringLiteral("[FixedPrereqErrorBriefUnsupportedFileSystems|FileSystem[%1]]").arg(c.shown))
            << c.kernel;
    }
}

} // namespace
