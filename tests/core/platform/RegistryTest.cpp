#include "core/platform/Registry.h"
#include "tests/support/FolderTree.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SqliteCli.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace BramoInstaller::Platform;
using namespace BramoInstaller::TestSupport;

namespace {

const QString VendorKey = QStringLiteral("SOFTWARE\\Vendor\\Product");

// One value together with the row it must produce in the hive file, so a change of the storage
// format fails even if reading back still works.
struct TypedCase
{
    const char* label;
    RegistryValue value;
    /// The type and data as the sqlite3 program prints them.
    QString stored;
};

TEST(Registry, EveryValueTypeReadsBackAndIsStoredInTheMachineHiveFile)
{
    TempSystemRoot root;
    // The data sits at the edges of each type: quotes and SQL text that must be stored literally,
    // a blob with a zero byte (hence the explicit length 3), the largest 32-bit number, a list
    // whose last item is empty, and 1 << 40 = 1099511627776, which needs more than 32 bits. The
    // number before the bar in each stored text is the type column.
    const QList<TypedCase> cases = {
        {"text", RegistryValue::Text("Name", "Wörk \"quoted\" ; DROP TABLE registry_keys"),
         "1|Wörk \"quoted\" ; DROP TABLE registry_keys"},
        {"expandable",
         {"Path", RegistryValueType::ExpandString, QString("%ProgramFiles%\\App")},
         "2|%ProgramFiles%\\App"},
        {"binary", {"Blob", RegistryValueType::Binary, QByteArray("\x00\x01\xff", 3)}, "3|0001FF"},
        {"dword", RegistryValue::Number("Count", 4294967295u), "4|4294967295"},
        {"multi",
         {"List", RegistryValueType::MultiString, QStringList{"a", "b c", ""}},
         "7|[\"a\",\"b c\",\"\"]"},
        {"qword",
         {"Big", RegistryValueType::QWord, QVariant::fromValue(quint64(1) << 40)},
         "11|1099511627776"},
    };
    for (const TypedCase& entry : cases) {
        SCOPED_TRACE(entry.label);
        ASSERT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, VendorKey, entry.value),
                  Registry::Status::Ok);
        const std::optional<RegistryValue> read =
            Registry::ReadValue(RegistryHive::LocalMachine, VendorKey, entry.value.name);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->type, entry.value.type);
        EXPECT_EQ(read->data, entry.value.data);
        const QString hive = root.Path("var/lib/bramo/registry/machine.db");
        EXPECT_EQ(Registry::HivePath(RegistryHive::LocalMachine), hive);
        // A blob is queried as hex text, since its raw bytes include a zero and cannot be compared
        // as printed text.
        const QString data = entry.value.type == RegistryValueType::Binary ? "hex(data)" : "data";
        EXPECT_EQ(RunSqlite(hive, QString("SELECT type, %1 FROM registry_values WHERE name = '%2'")
                                      .arg(data, entry.value.name)),
                  QStringList{entry.stored});
    }
    // All cases share one key under different names, so none may have replaced another.
    EXPECT_EQ(Registry::ReadValues(RegistryHive::LocalMachine, VendorKey).size(), cases.size());
}

TEST(Registry, NamesCompareWithoutLetterCaseAndKeepTheirFirstSpelling)
{
    TempSystemRoot root;
    // SQLite's built-in NOCASE folds only ASCII letters; the umlauts show that the comparison of
    // names reaches further.
    ASSERT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, "SOFTWARE\\Äpfel",
                                   RegistryValue::Text("Ölstand", "1")),
              Registry::Status::Ok);
    ASSERT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, "software\\äPFEL",
                                   RegistryValue::Text("ÖLSTAND", "2")),
              Registry::Status::Ok);

    // A third spelling of both key and value must find the entry: the data comes from the second
    // write, the name from the first.
    const std::optional<RegistryValue> read =
        Registry::ReadValue(RegistryHive::LocalMachine, "Software\\ÄPFEL", "ölstand");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->data.toString(), "2");
    EXPECT_EQ(read->name, "Ölstand");
    EXPECT_EQ(Registry::SubKeys(RegistryHive::LocalMachine, "SOFTWARE"), QStringList{"Äpfel"});
    // One row proves that the second write updated the first instead of adding a twin.
    EXPECT_EQ(
        RunSqlite(Registry::HivePath(RegistryHive::LocalMachine), "SELECT count(*) FROM registry_values"),
        QStringList{"1"});
}

TEST(Registry, SubkeysListInCreationOrderAndDeletingAKeyTakesItsTree)
{
    TempSystemRoot root;
    // Deliberately not in alphabetical order, so a list sorted by name would fail.
    for (const char* name : {"Zeta", "Alpha", "Mid"}) {
        ASSERT_EQ(Registry::CreateKey(RegistryHive::LocalMachine, QString("SOFTWARE\\Root\\") + name),
                  Registry::Status::Ok);
    }
    // Deep does not exist yet: writing a value creates the key that holds it.
    ASSERT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, "SOFTWARE\\Root\\Alpha\\Deep",
                                   RegistryValue::Number("N", 1)),
              Registry::Status::Ok);
    EXPECT_EQ(Registry::SubKeys(RegistryHive::LocalMachine, "SOFTWARE\\Root"),
              QStringList({"Zeta", "Alpha", "Mid"}));

    EXPECT_EQ(Registry::DeleteKey(RegistryHive::LocalMachine, "software\\root\\alpha"), Registry::Status::Ok);
    EXPECT_EQ(Registry::SubKeys(RegistryHive::LocalMachine, "SOFTWARE\\Root"), QStringList({"Zeta", "Mid"}));
    const QString hive = Registry::HivePath(RegistryHive::LocalMachine);
    // The only value so far lay in Deep, two levels below Root, so a count of zero shows that
    // deleting Alpha also removed the values of its subkeys and left no orphaned rows.
    EXPECT_EQ(RunSqlite(hive, "SELECT count(*) FROM registry_values"), QStringList{"0"});
    EXPECT_EQ(RunSqlite(hive, "SELECT count(*) FROM registry_keys WHERE name IN ('Alpha', 'Deep')"),
              QStringList{"0"});
    EXPECT_EQ(Registry::DeleteKey(RegistryHive::LocalMachine, "SOFTWARE\\Root\\Alpha"),
              Registry::Status::NotFound);

    ASSERT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, "SOFTWARE\\Root\\Mid",
                                   RegistryValue::Number("N", 1)),
              Registry::Status::Ok);
    // Written as "N" and deleted as "n": deletion ignores letter case too, and a second attempt
    // reports NotFound rather than Ok.
    EXPECT_EQ(Registry::DeleteValue(RegistryHive::LocalMachine, "SOFTWARE\\Root\\Mid", "n"),
              Registry::Status::Ok);
    EXPECT_EQ(Registry::DeleteValue(RegistryHive::LocalMachine, "SOFTWARE\\Root\\Mid", "n"),
              Registry::Status::NotFound);
    // Losing its last value does not remove the key.
    EXPECT_TRUE(Registry::KeyExists(RegistryHive::LocalMachine, "SOFTWARE\\Root\\Mid"));
}

TEST(Registry, HivesAreSeparateFilesAndTheClassesRootLivesInTheMachineHive)
{
    TempSystemRoot root;
    ASSERT_EQ(
        Registry::WriteValue(RegistryHive::CurrentUser, "SOFTWARE\\App", RegistryValue::Text("Who", "user")),
        Registry::Status::Ok);
    ASSERT_EQ(Registry::WriteValue(RegistryHive::ClassesRoot, ".ext", RegistryValue::Text("", "App.File")),
              Registry::Status::Ok);

    EXPECT_EQ(Registry::HivePath(RegistryHive::CurrentUser), root.UserConfig() + "/bramo/registry/user.db");
    EXPECT_FALSE(Registry::KeyExists(RegistryHive::LocalMachine, "SOFTWARE\\App"));
    // What was written under ClassesRoot is found below SOFTWARE\Classes of the machine hive: .ext
    // and SOFTWARE\Classes\.ext name the same key.
    EXPECT_EQ(Registry::ReadValue(RegistryHive::LocalMachine, "SOFTWARE\\Classes\\.ext", "")->data.toString(),
              "App.File");
    EXPECT_EQ(RunSqlite(Registry::HivePath(RegistryHive::CurrentUser),
                        "SELECT data FROM registry_values WHERE name = 'Who'"),
              QStringList{"user"});
}

TEST(Registry, ReadsAValueAnotherProcessWroteAndCreateNoFileWhenReading)
{
    TempSystemRoot root;
    const QString hive = Registry::HivePath(RegistryHive::LocalMachine);
    // Lookups in a hive that has no file yet give an empty result, and must not create the file as
    // opening a database for writing would.
    EXPECT_FALSE(Registry::ReadValue(RegistryHive::LocalMachine, "SOFTWARE", "x").has_value());
    EXPECT_TRUE(Registry::SubKeys(RegistryHive::LocalMachine, "").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(hive));

    // Creates the file and its tables, which the INSERT below needs, along with the key whose id
    // it selects.
    ASSERT_EQ(Registry::CreateKey(RegistryHive::LocalMachine, "SOFTWARE"), Registry::Status::Ok);
    // The row has to supply the folded name itself, here in lower case. Type 4 is the 32-bit
    // number, as in the list of typed cases, so 7 comes back as a quint32.
    RunSqlite(hive, "INSERT INTO registry_values (key, name, folded, type, data) "
                    "SELECT id, 'FromCli', 'fromcli', 4, 7 FROM registry_keys WHERE name = 'SOFTWARE'");
    EXPECT_EQ(Registry::ReadValue(RegistryHive::LocalMachine, "SOFTWARE", "FromCli")->data.value<quint32>(),
              7u);
}

TEST(Registry, InvalidKeysDataAndBrokenFilesAreRefusedWithoutHarm)
{
    TempSystemRoot root;
    LogCapture log;
    // The literal holds two backslashes in a row, which leaves an empty key name between SOFTWARE
    // and Gap.
    EXPECT_EQ(Registry::CreateKey(RegistryHive::LocalMachine, "SOFTWARE\\\\Gap"),
              Registry::Status::InvalidArgument);
    EXPECT_EQ(Registry::CreateKey(RegistryHive::LocalMachine, ""), Registry::Status::InvalidArgument);
    // 1 << 33 is 8589934592, above the 32-bit maximum of 4294967295; it must be refused, not cut
    // down to its low bits.
    EXPECT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, "SOFTWARE",
                                   {"N", RegistryValueType::DWord, QVariant::fromValue(quint64(1) << 33)}),
              Registry::Status::InvalidArgument);
    // Text is not converted, even when it spells a number that would fit.
    EXPECT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, "SOFTWARE",
                                   {"N", RegistryValueType::DWord, QString("7")}),
              Registry::Status::InvalidArgument);
    EXPECT_TRUE(log.Contains("does not fit its type 4"));

    // The file exists but is no database: the write reports Failed, and the read reports no value
    // instead of throwing.
    WriteFile(Registry::HivePath(RegistryHive::CurrentUser), "this is not a database");
    EXPECT_EQ(Registry::WriteValue(RegistryHive::CurrentUser, "SOFTWARE", RegistryValue::Text("a", "b")),
              Registry::Status::Failed);
    EXPECT_FALSE(Registry::ReadValue(RegistryHive::CurrentUser, "SOFTWARE", "a").has_value());
    EXPECT_TRUE(log.Contains("<Registry>"));
}

// A hive whose keys hold no value any more records nothing: it can go, and one with a value cannot. A
// write after the removal makes a new file rather than writing into the removed one.
TEST(Registry, OnlyAHiveWithoutAnyValueIsRemoved)
{
    TempSystemRoot root;
    const QString hive = Registry::HivePath(RegistryHive::LocalMachine);
    // No file has been made yet, so there is nothing to remove and the answer is false.
    EXPECT_FALSE(Registry::RemoveHiveWithoutValues(RegistryHive::LocalMachine));
    ASSERT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, VendorKey, RegistryValue::Text("A", "1")),
              Registry::Status::Ok);
    ASSERT_EQ(
        Registry::WriteValue(RegistryHive::LocalMachine, VendorKey + "\\Sub", RegistryValue::Text("B", "2")),
        Registry::Status::Ok);
    EXPECT_FALSE(Registry::RemoveHiveWithoutValues(RegistryHive::LocalMachine));
    ASSERT_EQ(Registry::DeleteKey(RegistryHive::LocalMachine, VendorKey + "\\Sub"), Registry::Status::Ok);
    // The subkey is gone, but VendorKey still holds A, and one value anywhere is enough to keep
    // the file.
    EXPECT_FALSE(Registry::RemoveHiveWithoutValues(RegistryHive::LocalMachine));
    EXPECT_TRUE(QFileInfo::exists(hive));

    ASSERT_EQ(Registry::DeleteValue(RegistryHive::LocalMachine, VendorKey, "A"), Registry::Status::Ok);
    // Keys without values do not keep a hive: VendorKey still exists here, yet the removal
    // succeeds and takes the key with it.
    EXPECT_TRUE(Registry::KeyExists(RegistryHive::LocalMachine, VendorKey));
    EXPECT_TRUE(Registry::RemoveHiveWithoutValues(RegistryHive::LocalMachine));
    EXPECT_FALSE(QFileInfo::exists(hive));
    EXPECT_FALSE(Registry::KeyExists(RegistryHive::LocalMachine, VendorKey));
    ASSERT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, VendorKey, RegistryValue::Text("C", "3")),
              Registry::Status::Ok);
    // The program opens the file by its path, so it sees C only if the write reached a new file
    // there. A and B must not reappear.
    EXPECT_EQ(RunSqlite(hive, "SELECT name || '=' || data FROM registry_values"), QStringList{"C=3"});
}

// Which hive is replaced by a link, and what the link leads to. Both kinds of target matter:
// SQLite accepts an empty file as a new database, and an existing database could be opened as it
// is.
struct PlantedHiveLink
{
    const char* name;
    RegistryHive hive;
    bool targetIsDatabase; // else an empty file
};

// A link planted at a hive's name leads to someone else's file. Neither a write nor a read goes through it:
// the write fails, the log names the hive, and the file it leads to keeps its bytes, with no "-wal",
// "-shm" or "-journal" beside it.
TEST(Registry, NoHiveIsOpenedThroughALinkAtItsName)
{
    const QList<PlantedHiveLink> cases{
        {"machine hive to an empty file", RegistryHive::LocalMachine, false},
        {"machine hive to another database", RegistryHive::LocalMachine, true},
        {"user hive to an empty file", RegistryHive::CurrentUser, false},
        {"user hive to another database", RegistryHive::CurrentUser, true},
    };
    for (const PlantedHiveLink& planted : cases) {
        SCOPED_TRACE(planted.name);
        TempSystemRoot root;
        QTemporaryDir someoneElses;
        ASSERT_TRUE(someoneElses.isValid());
        LogCapture log;
        const QString target = someoneElses.filePath("theirs.db");
        if (planted.targetIsDatabase) {
            // The table has the name and columns of a key table and one row, so opening it as a
            // hive would not fail merely because the content is foreign.
            RunSqlite(target,
                      "CREATE TABLE registry_keys (id INTEGER PRIMARY KEY, parent INTEGER, name TEXT, "
                      "folded TEXT); INSERT INTO registry_keys VALUES (1, NULL, '', '');");
        } else {
            WriteFile(target, QByteArray());
        }
        // Taken once the target is ready and before any Registry call on the link, so a difference
        // later can only come from those calls.
        const QStringList before = SnapshotOf(someoneElses.path());
        const QString hive = Registry::HivePath(planted.hive);
        // Nothing has written to this hive yet, so its folder must be made by hand before the link
        // can be placed in it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(hive).absolutePath()));
        ASSERT_TRUE(QFile::link(target, hive));

        EXPECT_EQ(Registry::WriteValue(planted.hive, VendorKey, RegistryValue::Text("Planted", "no")),
                  Registry::Status::Failed);
        EXPECT_FALSE(Registry::ReadValue(planted.hive, VendorKey, "Planted").has_value());

        EXPECT_EQ(SnapshotOf(someoneElses.path()), before);
        // The link itself must also stay: the failed write may not replace it with a fresh hive.
        EXPECT_TRUE(QFileInfo(hive).isSymLink());
        EXPECT_TRUE(log.Contains(QString("%1 is a symbolic link").arg(hive)));
    }
}

} // namespace
