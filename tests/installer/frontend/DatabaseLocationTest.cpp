// The shipped installer over a machine on which the main job installed the sample, with Mervik's database
// folder moved: a link that leaves the system root and a folder that cannot be written are refused in
// words that name the database file and the cause; a database folder linked to another folder of the
// system root is used, as Mervik itself uses it.

#include "tests/installer/frontend/InstalledSampleTest.h"
#include "tests/support/LockedFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

class DatabaseLocationTest : public InstalledSampleTest
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().rename(Data(), Moved())) << Data().toStdString(); }
    void TearDown() override
    {
        QFile::remove(Data());
        QDir(Data()).removeRecursively();
        ASSERT_TRUE(QDir().rename(Moved(), Data()));
    }

    static QString Data() { return machine->Path(QStringLiteral("var/lib/mervik")); }
    static QString Moved() { return machine->Path(QStringLiteral("var/lib/mervik-moved")); }
    static QString Database() { return Data() + QStringLiteral("/cache.db"); }

    static ProcessResult Repair()
    {
        return machine->Installer({QStringLiteral("--silent"), QStringLiteral("--action"),
                                   QStringLiteral("repair"), QStringLiteral("--product-id"),
                                   QStringLiteral("bramo.sample"), QStringLiteral("--product-lang"),
                                   QStringLiteral("en-us")});
    }
    static void ExpectRefusal(const ProcessResult& result, const QString& cause)
    {
        EXPECT_EQ(result.exitCode, 1) << ResultReport(result);
        const QString said = QString::fromUtf8(result.standardOutput + result.standardError);
        const QString expected =
            QStringLiteral("Failed to create package manager database location for '%1': %2")
                .arg(Database(), cause);
        EXPECT_TRUE(said.contains(expected)) << expected.toStdString() << "\n" << ResultReport(result);
    }
};

TEST_F(DatabaseLocationTest, ALinkLeavingTheSystemRootIsNamedWithWhereItLeads)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    ASSERT_TRUE(QFile::link(outside.path(), Data()));
    ExpectRefusal(Repair(), QStringLiteral("the link '%1' on its path leads out of the system root, to '%2'.")
                                .arg(Data(), QDir(outside.path()).canonicalPath()));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(DatabaseLocationTest, AFolderThatCannotBeWrittenIsNamedWithTheSystemsReason)
{
    LockedFolder locked(machine->Path(QStringLiteral("var/lib")));
    if (!locked.IsActive()) {
        GTEST_SKIP() << "the file system cannot lock a folder";
    }
    ExpectRefusal(
        Repair(),
        QStringLiteral("the folder '%1' cannot be written: ").arg(machine->Path(QStringLiteral("var/lib"))));
}

TEST_F(DatabaseLocationTest, ADatabaseFolderLinkedInsideTheSystemRootIsUsedAsMervikUsesIt)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("mervik-moved"), Data()));
    const ProcessResult repaired = Repair();
    EXPECT_EQ(repaired.exitCode, 0) << ResultReport(repaired);
    EXPECT_TRUE(repaired.standardOutput.contains("The installation completed successfully."))
        << ResultReport(repaired);
}

} // namespace
} // namespace BramoInstaller::TestSupport
