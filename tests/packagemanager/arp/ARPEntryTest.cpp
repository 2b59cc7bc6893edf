/*
 * Installs, repairs and removes packages with the built Mervik, then reads the resulting
 * Add/Remove Programs entry from the registry and the icon copy from the disk. WritePackage makes
 * a signed manifest and Run starts Mervik on it with fixed properties plus the test's own. The
 * role picks the registry hive, while the manifest's entry id and the instance name make up the
 * key. One machine serves a whole test, so entries left by one run are the starting point of the
 * next.
 */
#include "core/platform/Registry.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using Platform::Registry;
using Platform::RegistryHive;
using Platform::RegistryValue;
using Platform::RegistryValueType;

// Ends in a backslash so that an entry's id can be appended directly. The role "admin" leads here,
// "user" to the key below.
const QString MachineUninstall =
    QStringLiteral("Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");
const QString UserUninstall = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\");

// Packages of one product whose manifests share the Add/Remove Programs id "bramo.suite". Their install
// unit type does nothing, so only the entry steps leave traces.
class ARPEntryTest : public ::testing::Test
{
protected:
    // Tests run as admin unless they call SetRole themselves, which is why most of them look in
    // the machine's hive.
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        SetRole("admin");
    }

    // Changes the machine's environment, so it holds for every later run until it is set again.
    void SetRole(const char* role) { mervik.Machine().Environment().Set("BRAMO_ROLE", role); }

    // The folder is named after id and version, so a second call with the same two replaces the
    // first package's files and returns the same path. The repair test depends on this.
    QString WritePackage(const QString& id, const QString& version = QStringLiteral("2.5"),
                         const QByteArray& icon = "icon bytes")
    {
        const QString folder =
            mervik.Machine().Path(QStringLiteral("packages/") + id + QLatin1Char('-') + version);
        WriteFile(folder + QStringLiteral("/suite.png"), icon);
        const QString manifest = folder + QStringLiteral("/package.json");
        // "%2" is filled in here, "[Edition]" only by Mervik from its property. With version 2.5
        // and Edition=pro, the display version passes from "%2 ([Edition])" over "2.5 ([Edition])"
        // to "2.5 (pro)".
        const QString text = QString::fromUtf8(R"json({"id": "%1", "version": "%2", "type": "rpm",
            "language": "en-us",
            "display": {"localized": [{"language": "en-us", "title": "Suite", "arpName": "Bramo Suite",
                                       "version": "%2 ([Edition])"}]},
            "arp": {"id": "bramo.suite", "publisher": "Bramo Corporation",
                    "helpLink": "https://help.example/[Edition]", "urlInfoAbout": "https://about.example",
                    "urlUpdateInfo": "https://update.example", "icon": {"fileName": "[Payload]/suite.png"}}})json")
                                 .arg(id, version);
        EXPECT_TRUE(mervik.WriteSignedFile(manifest, text.toUtf8()));
        return manifest;
    }

    // The package id given here is the one for the command line, such as "core"; the entry and the
    // owners carry the manifest's id, "bramo.suite.core".
    ProcessResult Run(const QString& action, const QString& manifest, const QString& packageId,
                      const QStringList& extra = {})
    {
        PackageRunOptions options;
        options.packageId = packageId;
        // The test's own arguments come last. The repair test passes Edition a second time and
        // expects the later value to win.
        options.extraArguments = QStringList{QStringLiteral("--property"), QStringLiteral("Edition=pro"),
                                             QStringLiteral("--property"),
                                             QStringLiteral("InstallerFilePath=/opt/bramo/installer")} +
                                 extra;
        return mervik.RunPackage(action, manifest, options);
    }

    // Each entry key has an icon folder of its own, so a named instance does not share its copy
    // with the plain entry.
    QString IconCopy(const QString& entryKey = QStringLiteral("bramo.suite"))
    {
        return mervik.Machine().Path(QStringLiteral("var/lib/Bramo/icons/") + entryKey +
                                     QStringLiteral("/suite.png"));
    }

    // A missing name gives an invalid QVariant, which reads as an empty text or as 0, so it fails
    // against the values expected here.
    static QVariant Value(const QList<RegistryValue>& values, const QString& name)
    {
        for (const RegistryValue& value : values) {
            if (value.name == name) {
                return value.data;
            }
        }
        return QVariant();
    }

    // Returned as a set, so the tests do not depend on the order in which packages were added. A
    // missing or empty value gives a set with one empty string, not an empty set.
    static QSet<QString> Related(const QList<RegistryValue>& values)
    {
        const QStringList ids =
            Value(values, QStringLiteral("RelatedPackages")).toString().split(QLatin1Char(';'));
        return QSet<QString>(ids.cbegin(), ids.cend());
    }

    MervikMachine mervik;
};

// Follows one entry through its whole life: made by the first package, extended by the second,
// kept when the first goes and deleted with the second.
TEST_F(ARPEntryTest, TwoPackagesShareOneEntryThatGoesWithTheLastOfThem)
{
    const QString first = WritePackage(QStringLiteral("bramo.suite.core"));
    const QString second = WritePackage(QStringLiteral("bramo.suite.docs"));
    ProcessResult result =
        Run(QStringLiteral("install"), first, QStringLiteral("core"), {"--property", "ArpSize=1200"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    result = Run(QStringLiteral("install"), second, QStringLiteral("docs"), {"--property", "ArpSize=3400"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    const QString key = MachineUninstall + QStringLiteral("bramo.suite");
    QList<RegistryValue> values = Registry::ReadValues(RegistryHive::LocalMachine, key);
    QStringList names;
    for (const RegistryValue& value : values) {
        names << value.name;
    }
    // Compares the full list, so a value added to the entry must be added here too. The order
    // ignores case: "UninstallString" stands before "URLInfoAbout" because n comes before r, while
    // a comparison by character code would turn them round.
    EXPECT_EQ(names, (QStringList{"DisplayIcon", "DisplayName", "DisplayVersion", "EstimatedSize", "HelpLink",
                                  "InstallLocation", "Language", "ModifyPath", "Publisher", "RelatedPackages",
                                  "UninstallString", "URLInfoAbout", "URLUpdateInfo", "Version",
                                  "VersionMajor", "VersionMinor"}));
    EXPECT_EQ(Related(values),
              (QSet<QString>{"bramo.suite.core,v=2.5,l=en-us", "bramo.suite.docs,v=2.5,l=en-us"}));
    // An ASSERT inside a lambda leaves only the lambda. It keeps a missing value from being
    // dereferenced, and the remaining values are still checked.
    const auto expectText = [&](const char* name, const QString& text) {
        const auto value = Registry::ReadValue(RegistryHive::LocalMachine, key, QString::fromLatin1(name));
        ASSERT_TRUE(value.has_value()) << name;
        EXPECT_EQ(value->type, RegistryValueType::String) << name;
        EXPECT_EQ(value->data.toString(), text) << name;
    };
    // Also checks the stored type: a number written as text would read back the same through
    // QVariant and go unnoticed.
    const auto expectNumber = [&](const char* name, quint32 number) {
        const auto value = Registry::ReadValue(RegistryHive::LocalMachine, key, QString::fromLatin1(name));
        ASSERT_TRUE(value.has_value()) << name;
        EXPECT_EQ(value->type, RegistryValueType::DWord) << name;
        EXPECT_EQ(value->data.value<quint32>(), number) << name;
    };
    expectText("DisplayIcon", IconCopy());
    expectText("DisplayName", QStringLiteral("Bramo Suite"));
    expectText("DisplayVersion", QStringLiteral("2.5 (pro)"));
    expectText("HelpLink", QStringLiteral("https://help.example/pro"));
    expectText("InstallLocation", mervik.Machine().Path(QStringLiteral("opt/pkg")));
    expectText("Language", QStringLiteral("en-us"));
    // Without an instance name both commands are the InstallerFilePath property as it was given.
    expectText("ModifyPath", QStringLiteral("/opt/bramo/installer"));
    expectText("UninstallString", QStringLiteral("/opt/bramo/installer"));
    expectText("Publisher", QStringLiteral("Bramo Corporation"));
    expectText("Version", QStringLiteral("2.5"));
    // The size is that of the latest run, 3400, and not the sum with the first run's 1200, which
    // would be 4600.
    expectNumber("EstimatedSize", 3400);
    // Major and minor are the two parts of the version "2.5", stored as numbers.
    expectNumber("VersionMajor", 2);
    expectNumber("VersionMinor", 5);
    EXPECT_EQ(ReadLines(IconCopy()), QStringList{"icon bytes"});

    // A removal that leaves the entry in place updates it as well: the size falls from 3400 to 900
    // and the removed package leaves the related ones.
    result = Run(QStringLiteral("remove"), first, QStringLiteral("core"), {"--property", "ArpSize=900"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    values = Registry::ReadValues(RegistryHive::LocalMachine, key);
    EXPECT_EQ(Related(values), QSet<QString>{"bramo.suite.docs,v=2.5,l=en-us"});
    EXPECT_EQ(Value(values, QStringLiteral("EstimatedSize")).value<quint32>(), 900u);
    // The icon belongs to the entry and not to the package that brought it, so it stays as long as
    // one package is left.
    EXPECT_TRUE(QFileInfo::exists(IconCopy()));

    result = Run(QStringLiteral("remove"), second, QStringLiteral("docs"));
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(Registry::KeyExists(RegistryHive::LocalMachine, key));
    EXPECT_FALSE(QFileInfo::exists(IconCopy()));
    // The folders made for the icon go too, up to and including Bramo.
    EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("var/lib/Bramo"))));
    EXPECT_TRUE(mervik.LatestLog().contains(
        QStringLiteral("<ARPStep> The Step RemoveARPEntry is completed with status SUCCESS")));
}

// Gives the same entry id below either hive's own path, so one case can check both the expected
// place and the other.
QString EntryKey(RegistryHive hive)
{
    return (hive == RegistryHive::LocalMachine ? MachineUninstall : UserUninstall) +
           QStringLiteral("bramo.suite");
}

// Each role is checked from both sides: the entry appears in its own hive and is absent from the
// other.
TEST_F(ARPEntryTest, TheRoleChoosesTheMachineOrTheUserKey)
{
    const struct
    {
        const char* role;
        RegistryHive hive;
        RegistryHive otherHive;
    } cases[] = {
        {"user", RegistryHive::CurrentUser, RegistryHive::LocalMachine},
        {"admin", RegistryHive::LocalMachine, RegistryHive::CurrentUser},
    };
    const QString manifest = WritePackage(QStringLiteral("bramo.suite.core"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.role);
        SetRole(c.role);
        const ProcessResult result = Run(QStringLiteral("install"), manifest, QStringLiteral("core"));
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_EQ(Related(Registry::ReadValues(c.hive, EntryKey(c.hive))),
                  QSet<QString>{"bramo.suite.core,v=2.5,l=en-us"});
        EXPECT_FALSE(Registry::KeyExists(c.otherHive, EntryKey(c.otherHive)));
        // The second case needs this removal: the entry made as user would otherwise still lie in
        // the hive where the admin case expects none.
        ASSERT_EQ(Run(QStringLiteral("remove"), manifest, QStringLiteral("core")).exitCode, 0);
        EXPECT_FALSE(Registry::KeyExists(c.hive, EntryKey(c.hive)));
    }
}

// The instance name "beta" shows up in four places: the key, the display name, the icon's folder
// and the arguments of both commands, which thus open the installer for this instance.
TEST_F(ARPEntryTest, ANamedInstanceHasAnEntryOfItsOwn)
{
    const QString manifest = WritePackage(QStringLiteral("bramo.suite.core"));
    const ProcessResult result =
        Run(QStringLiteral("install"), manifest, QStringLiteral("core"), {"--instance", "beta"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString key = MachineUninstall + QStringLiteral("bramo.suite-beta");
    const QList<RegistryValue> values = Registry::ReadValues(RegistryHive::LocalMachine, key);
    EXPECT_EQ(Value(values, QStringLiteral("DisplayName")).toString(), QStringLiteral("Bramo Suite (beta)"));
    EXPECT_EQ(Value(values, QStringLiteral("ModifyPath")).toString(),
              QStringLiteral("/opt/bramo/installer --instance beta"));
    EXPECT_EQ(Value(values, QStringLiteral("UninstallString")).toString(),
              QStringLiteral("/opt/bramo/installer --instance beta"));
    EXPECT_EQ(Value(values, QStringLiteral("DisplayIcon")).toString(),
              IconCopy(QStringLiteral("bramo.suite-beta")));
    // The plain entry must not appear beside it, or the instance would be listed twice.
    EXPECT_FALSE(
        Registry::KeyExists(RegistryHive::LocalMachine, MachineUninstall + QStringLiteral("bramo.suite")));
}

TEST_F(ARPEntryTest, RepairRefreshesTheValuesAndTheIconCopy)
{
    // The path stays valid for the repair below, since the second WritePackage call uses the same
    // id and version and so writes to the same folder.
    const QString manifest = WritePackage(QStringLiteral("bramo.suite.core"));
    ASSERT_EQ(Run(QStringLiteral("install"), manifest, QStringLiteral("core")).exitCode, 0);
    // The same package, repaired from a manifest whose texts and icon have changed since.
    WritePackage(QStringLiteral("bramo.suite.core"), QStringLiteral("2.5"), "new icon bytes");
    // Run has already passed Edition=pro ahead of these, so "2.5 (home)" further down also shows
    // that the later property counts.
    const ProcessResult result = Run(QStringLiteral("repair"), manifest, QStringLiteral("core"),
                                     {"--property", "ArpSize=77", "--property", "Edition=home"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(
        QStringLiteral("<ARPStep> The Step EditARPEntry is completed with status SUCCESS")))
        << mervik.LatestLog().toStdString();
    const QList<RegistryValue> values =
        Registry::ReadValues(RegistryHive::LocalMachine, MachineUninstall + QStringLiteral("bramo.suite"));
    // Still a single package: the repair does not add its id a second time.
    EXPECT_EQ(Related(values), QSet<QString>{"bramo.suite.core,v=2.5,l=en-us"});
    EXPECT_EQ(Value(values, QStringLiteral("DisplayVersion")).toString(), QStringLiteral("2.5 (home)"));
    EXPECT_EQ(Value(values, QStringLiteral("EstimatedSize")).value<quint32>(), 77u);
    EXPECT_EQ(Value(values, QStringLiteral("DisplayIcon")).toString(), IconCopy());
    EXPECT_EQ(ReadLines(IconCopy()), QStringList{"new icon bytes"});
}

// The removal breaks off in the middle of the entry step, and the rollback must restore each value
// with its name, type and data.
TEST_F(ARPEntryTest, AFailedRemovalPutsTheEntryBack)
{
    const QString manifest = WritePackage(QStringLiteral("bramo.suite.core"));
    ASSERT_EQ(Run(QStringLiteral("install"), manifest, QStringLiteral("core"), {"--property", "ArpSize=5"})
                  .exitCode,
              0);
    const QString key = MachineUninstall + QStringLiteral("bramo.suite");
    // Read before the icon is tampered with; this is the state the rollback has to reach.
    const QList<RegistryValue> before = Registry::ReadValues(RegistryHive::LocalMachine, key);
    // Something occupies the icon copy's place that cannot be deleted as a file: the removal fails there.
    ASSERT_TRUE(QFile::remove(IconCopy()));
    // Turns the icon's path into a folder with a file in it. The copy has to be deleted first,
    // since one path cannot be a file and a folder at once.
    WriteFile(IconCopy() + QStringLiteral("/held"), "held");

    const ProcessResult result = Run(QStringLiteral("remove"), manifest, QStringLiteral("core"));
    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(
        QStringLiteral("<ARPStep> Rollback for RemoveARPEntry is completed with status SUCCESS")))
        << log.toStdString();
    const QList<RegistryValue> after = Registry::ReadValues(RegistryHive::LocalMachine, key);
    // An assertion, because the loop uses the positions of the first list to index the second.
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].type, before[i].type);
        EXPECT_EQ(after[i].data, before[i].data) << before[i].name.toStdString();
    }
    // The package counts as installed after the failed removal, in line with the entry that came
    // back.
    EXPECT_EQ(mervik.Owners(), QStringList{"bramo.suite.core|prod"});
}

// An entry is optional: a manifest without one installs normally, and the step only logs that it
// had nothing to add.
TEST_F(ARPEntryTest, APackageWithoutEntryDataChangesNothing)
{
    const QString manifest = mervik.Machine().Path(QStringLiteral("packages/plain/package.json"));
    ASSERT_TRUE(mervik.WriteSignedFile(
        manifest, R"({"id": "bramo.plain", "version": "1.0", "type": "rpm", "language": "en-us"})"));
    ASSERT_EQ(Run(QStringLiteral("install"), manifest, QStringLiteral("plain")).exitCode, 0);
    EXPECT_TRUE(
        mervik.LatestLog().contains(QStringLiteral("<AddARPEntry> No ARP info is found in package manifest "
                                                   "bramo.plain,v=1.0,l=en-us, not adding the entry")));
    // With no entry id there is no key to look for, so the parent is checked for sub-keys instead.
    // Cutting off one character removes the closing backslash and leaves the parent's own path.
    EXPECT_TRUE(Registry::SubKeys(RegistryHive::LocalMachine, MachineUninstall.chopped(1)).isEmpty());
}

} // namespace
} // namespace BramoInstaller::TestSupport
