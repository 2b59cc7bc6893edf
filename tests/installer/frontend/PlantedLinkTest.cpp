// A link planted below the system root that points outside it, on the way to a product's installation
// folder (whether the folder comes from the signed manifest or from --install-dir) or to one of the
// installer's caches: the shipped installer refuses it and writes nothing through the link.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/NewestLog.h"
#include "tests/support/SqliteCli.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

struct LinkCase
{
    const char* name;
    const char* link;       // below the system root
    const char* installDir; // below the system root, given with --install-dir; null for the manifest's
};

void PrintTo(const LinkCase& linkCase, std::ostream* out)
{
    *out << linkCase.name;
}

// Every entry below the folder with its size and modification time, so that a file or folder written,
// added or removed there shows.
QStringList Snapshot(const QString& folder)
{
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath().mid(folder.size()))
                       .arg(info.isDir() ? -1 : info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

class PlantedLinkTest : public ::testing::TestWithParam<LinkCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid());
        ASSERT_NO_FATAL_FAILURE(machine.InstallSample());
    }

    SampleJobMachine machine;
    QTemporaryDir outside{QStringLiteral("/tmp/bramo-planted-link-XXXXXX")};
};

TEST_P(PlantedLinkTest, ALinkOutOfTheRootIsRefusedBeforeAnythingIsWrittenThroughIt)
{
    const LinkCase& linkCase = GetParam();
    const QString package = machine.MakeOtherProduct(QStringLiteral("linked"));
    ASSERT_FALSE(package.isEmpty());
    // A folder the installed sample has filled already is moved outside first, so the link leads to all
    // it held and the installer finds what it expects there.
    const QString link = machine.Path(QString::fromLatin1(linkCase.link));
    const QString target = outside.filePath(QFileInfo(link).fileName());
    if (QFileInfo::exists(link)) {
        ASSERT_TRUE(QDir().rename(link, target)) << linkCase.link;
    } else {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
        ASSERT_TRUE(QDir().mkpath(target));
    }
    ASSERT_TRUE(QFile::link(target, link));
    QStringList arguments = SampleJobMachine::OtherInstallArguments(package);
    if (linkCase.installDir != nullptr) {
        arguments << QStringLiteral("--install-dir")
                  << machine.Path(QString::fromLatin1(linkCase.installDir));
    }
    const QStringList before = Snapshot(outside.path());

    const ProcessResult result = machine.Installer(arguments);

    const std::string output = (result.standardOutput + result.standardError).toStdString();
    EXPECT_EQ(result.exitCode, 1) << output;
    const QStringList after = Snapshot(outside.path());
    QStringList changed;
    for (const QString& entry : after) {
        if (!before.contains(entry)) {
            changed << QStringLiteral("+ ") + entry;
        }
    }
    for (const QString& entry : before) {
        if (!after.contains(entry)) {
            changed << QStringLiteral("- ") + entry;
        }
    }
    EXPECT_EQ(changed, QStringList()) << output;
    // The path check that guards every write refused the link, whichever program met it first.
    EXPECT_FALSE(NewestLogPath(machine.Work(QStringLiteral("tmp")), QString(),
                               QStringLiteral("leads out of the system root and is malicious"))
                     .isEmpty())
        << output;
    EXPECT_EQ(RunSqlite(machine.Path(QStringLiteral("var/lib/mervik/cache.db")),
                        QStringLiteral("SELECT id FROM component WHERE id LIKE 'bramo.other%';")),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Links, PlantedLinkTest,
    ::testing::Values(
        // The manifest's own folder is the link itself; the command line names a folder below another one.
        LinkCase{"FromTheManifest", "opt/bramo-other", nullptr},
        LinkCase{"FromTheCommandLine", "opt/planted", "opt/planted/product"},
        LinkCase{"AtTheDownloadCache", "var/cache/bramo/downloads", nullptr},
        LinkCase{"AtTheInstallerCache", "var/cache/bramo/installer", nullptr},
        LinkCase{"AtThePackageCache", "var/lib/mervik/packages", nullptr},
        LinkCase{"OnTheWayToTheInstallersCaches", "var/cache/bramo", nullptr},
        LinkCase{"OnTheWayToThePackageCache", "var/lib/mervik", nullptr}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::TestSupport
