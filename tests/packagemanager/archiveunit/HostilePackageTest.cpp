/*
 * Runs the built Mervik on signed packages with hostile contents and judges it by exit code, log
 * text, file modes and folder listings. A test usually fills a MervikPackage, lets
 * WriteMervikPackage put it on the machine, passes the manifest to RunPackage and then looks at
 * what the run left behind. The fixture snapshots the files beside the machine at the end of SetUp
 * and compares them in TearDown, so a test that never mentions those files still fails if a run
 * changes them. Packages with the default id and version share ObjectId as the name of their cache
 * folder.
 */
#include "tests/support/FolderTree.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BramoInstaller::TestSupport {
namespace {

// The cache folder name of a package that keeps the default id and version. The archive test
// builds the same form for ids of its own, for example "bramo.case3,v=1.0,l=en-us".
const QString ObjectId = QStringLiteral("bramo.pkg,v=1.0,l=en-us");

// Uses lstat so that a link reports its own mode and not that of its target; the umask test needs
// this to tell links apart. A path that cannot be read gives 0, which has no file type bits and so
// matches none of the full modes in that test's table.
mode_t ModeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// A file that cannot be opened reads as empty, so a missing copy fails any comparison with bytes
// that are not empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Escapes text for a JSON string whose quotes the caller supplies. Without it a name with a
// backslash or a line break would break the manifest's syntax, and the run would fail for that and
// not for the name.
QString JsonText(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\') + c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

// Correctly signed packages with hostile contents, installed and removed by the built Mervik. Beside the
// machine lies a folder of someone else's files that no run may touch.
class HostilePackageTest : public ::testing::Test
{
protected:
    // The snapshot comes last, after both files are written, or TearDown would report the
    // fixture's own files as changes. A failed ASSERT here keeps the test body from running at
    // all.
    void SetUp() override
    {
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        ASSERT_TRUE(outside.isValid());
        ASSERT_FALSE(outside.path().startsWith(mervik.Machine().Root()));
        WriteFile(outside.filePath(QStringLiteral("victim.txt")), "someone else's file\n");
        WriteFile(outside.filePath(QStringLiteral("victim/payload.txt")), "someone else's payload\n");
        outsideBefore = SnapshotOf(outside.path());
    }

    // Runs even when an ASSERT has ended the test body early, so a run that failed is checked for
    // stray writes as well.
    void TearDown() override
    {
        EXPECT_EQ(SnapshotOf(outside.path()), outsideBefore) << "files outside the machine changed";
    }

    QString Path(const QString& relative) { return mervik.Machine().Path(relative); }
    QString InstallDir() { return Path(QStringLiteral("opt/pkg")); }
    // Only builds the path; the folder need not exist, and several tests expect that it does not.
    QString PackageCache(const QString& objectId = ObjectId) const
    {
        return mervik.DataFolder() + QStringLiteral("/packages/") + objectId;
    }

    // Looks at three separate traces of an installation: files, the cache folder and the owners.
    // The owners are those of the whole machine, so when several packages run on one machine a
    // leftover of an earlier one shows up here too. The context names the case in the failure
    // text.
    void ExpectNothingInstalled(const QString& context, const QString& installDir, const QString& objectId)
    {
        EXPECT_TRUE(TreeOf(installDir).isEmpty())
            << context.toStdString() << ": " << TreeOf(installDir).join(' ').toStdString();
        EXPECT_FALSE(QFileInfo::exists(PackageCache(objectId))) << context.toStdString();
        EXPECT_TRUE(mervik.Owners().isEmpty()) << context.toStdString();
    }

    // Must be declared before the outside folder, whose initializer asks the machine for its root:
    // members are initialized in the order of their declaration.
    MervikMachine mervik;
    // Beside the machine, not in its temporary folder (which the machine makes the process's own).
    QTemporaryDir outside{QFileInfo(mervik.Machine().Root()).path() + QStringLiteral("/outside-XXXXXX")};
    QStringList outsideBefore;
};

// One archive to refuse, together with the exit code and the piece of log text that show it was
// refused for the expected reason.
struct HostileArchive
{
    const char* name;
    QList<ArchiveItem> items;
    int exitCode;
    // Needed beside the exit code because different reasons share one: a control character in a
    // name and a FIFO both end with 21.
    QString logged;
    // A case that names no types runs once as tgz and once as zip.
    QStringList types = {QStringLiteral("tgz"), QStringLiteral("zip")};
};

// Seven cases make eleven packages: four run in both archive types, the three special files only
// as tgz. Bad names and special files end with 21, the code of a malformed package, and escaping
// links with 18, the input/output code.
TEST_F(HostilePackageTest, ArchivesWithHostileEntriesAreRefusedAndLeaveNothingBehind)
{
    const QString malformed = QStringLiteral("is refused: ");
    // In the first link case, c leads to "a/b/..", which by its names alone is just a. But a/b is
    // a link to "..", the top of the archive, so c ends one level above it. In the second, s/t
    // leads back to s, so "s/t/../.." climbs from s to the top and then out, although by its names
    // it stops at the top.
    const QList<HostileArchive> cases{
        {"a line break in a name",
         {ArchiveItem::File(QStringLiteral("readme\n") + outside.filePath(QStringLiteral("victim.txt")),
                            "x")},
         21,
         QStringLiteral("its name holds a control character")},
        {"an escape sequence in a name",
         {ArchiveItem::File(QStringLiteral("bin/\x1b[2Jtool"), "x")},
         21,
         QStringLiteral("its name holds a control character")},
        // zip cannot hold these at all.
        {"a FIFO", {ArchiveItem::Special(QStringLiteral("pipe"), AE_IFIFO)}, 21, malformed, {"tgz"}},
        {"a character device",
         {ArchiveItem::Special(QStringLiteral("null"), AE_IFCHR)},
         21,
         malformed,
         {"tgz"}},
        {"a block device", {ArchiveItem::Special(QStringLiteral("disk"), AE_IFBLK)}, 21, malformed, {"tgz"}},
        // Each link points inside when it is written; together they lead out.
        {"links that escape only together",
         {ArchiveItem::Folder(QStringLiteral("a")), ArchiveItem::Symlink(QStringLiteral("c"), "a/b/.."),
          ArchiveItem::Symlink(QStringLiteral("a/b"), QStringLiteral(".."))},
         18,
         QStringLiteral("together with the other links")},
        {"a link chain that climbs out through a later folder link",
         {ArchiveItem::File(QStringLiteral("keep.txt"), "kept"),
          ArchiveItem::Symlink(QStringLiteral("up"), QStringLiteral("s/t/../..")),
          ArchiveItem::Folder(QStringLiteral("s")),
          ArchiveItem::Symlink(QStringLiteral("s/t"), QStringLiteral("../s"))},
         18,
         QStringLiteral("together with the other links")},
    };
    // Counts over cases and types together, from 1 to 11. The package id, the manifest's folder
    // and the installation folder all carry the number, so none repeats on the shared machine.
    int index = 0;
    for (const HostileArchive& hostile : cases) {
        for (const QString& type : hostile.types) {
            // Each case is a package and a folder of its own, so that one case cannot hide another.
            const QString context = QStringLiteral("%1 (%2)").arg(QString::fromLatin1(hostile.name), type);
            MervikPackage package;
            package.id = QStringLiteral("bramo.case%1").arg(++index);
            package.type = type;
            package.items = hostile.items;
            PackageRunOptions options;
            options.packageId = package.id;
            options.installDir = QStringLiteral("opt/case%1").arg(index);
            const QString manifest = WriteMervikPackage(mervik, QStringLiteral("case%1").arg(index), package);
            const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest, options);
            // Expectations and not assertions, so that one failing package does not keep the later
            // ones from running.
            EXPECT_EQ(result.exitCode, hostile.exitCode) << context.toStdString();
            EXPECT_TRUE(mervik.LatestLog().contains(hostile.logged)) << context.toStdString();
            ExpectNothingInstalled(context, Path(options.installDir),
                                   package.id + QStringLiteral(",v=1.0,l=en-us"));
        }
    }
}

// The archive asks for more than an installed file may have, and the run must cut it down: 0666
// becomes 0644, 0777 becomes 0755, and 04777 and 02775 lose the setuid or setgid bit as well as
// the write bits for others. The folder bin has no entry of its own, so its mode is the run's
// choice.
TEST_F(HostilePackageTest, ExtractedEntriesAndEverythingTheRunCreatesStayOutOfReachOfOthersUnderAnyUmask)
{
    MervikPackage package;
    package.type = QStringLiteral("tgz");
    package.items = {ArchiveItem::Folder(QStringLiteral("shared"), 0777),
                     ArchiveItem::File(QStringLiteral("shared/notes.txt"), "notes\n", 0666),
                     ArchiveItem::File(QStringLiteral("bin/setuid-tool"), "#!/bin/sh\n", 04777),
                     ArchiveItem::File(QStringLiteral("bin/setgid-tool"), "#!/bin/sh\n", 02775),
                     ArchiveItem::File(QStringLiteral("bin/plain"), "#!/bin/sh\n", 0755)};
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    // Taken after the package is written, so that the loop below skips the test's own files and
    // judges only what the run creates.
    const QStringList before = TreeOf(mervik.Machine().Root());

    // The started process inherits this mask. With 0 the system removes no bits, so any mode the
    // run leaves too wide stays visible. The old mask comes back before the assertion, which would
    // otherwise return with the test process still at 0.
    const mode_t previous = ::umask(0);
    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    ::umask(previous);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    // ModeOf returns the file type with the permissions, so the table does too: 040755 is a folder
    // with 0755, 0100644 a regular file with 0644.
    const struct
    {
        const char* path;
        mode_t mode;
    } expected[] = {{"shared", 040755},           {"shared/notes.txt", 0100644}, {"bin", 040755},
                    {"bin/setuid-tool", 0100755}, {"bin/setgid-tool", 0100755},  {"bin/plain", 0100755}};
    for (const auto& entry : expected) {
        EXPECT_EQ(ModeOf(InstallDir() + QLatin1Char('/') + QLatin1String(entry.path)), entry.mode)
            << entry.path;
    }
    int created = 0;
    for (const QString& relative : TreeOf(mervik.Machine().Root())) {
        if (before.contains(relative)) {
            continue;
        }
        ++created;
        const mode_t mode = ModeOf(mervik.Machine().Path(relative));
        // A link's own mode is commonly 0777 whatever the umask and says nothing about who may
        // write, so links are left out.
        if (!S_ISLNK(mode)) {
            EXPECT_EQ(mode & 022, 0u) << relative.toStdString() << " has mode " << std::oct << mode;
        }
    }
    // Shows that the loop had something to judge. The package's six entries, with opt and opt/pkg
    // above them, make eight at most, so a higher count means that things the run wrote elsewhere
    // were checked too.
    EXPECT_GT(created, 8);
}

// For each name that can stand for a file, the file really exists where the name leads and its
// hash is right. That leaves the name itself as the reason for the refusal.
TEST_F(HostilePackageTest, APayloadNameThatIsNoPlainFileNameIsASchemaErrorAndNothingIsCached)
{
    const QStringList names{QStringLiteral("../escape.bin"),
                            QStringLiteral("sub/../../escape.bin"),
                            QStringLiteral("/abs/data.bin"),
                            QStringLiteral("C:data.bin"),
                            QStringLiteral("back\\slash.bin"),
                            QStringLiteral("line\nbreak.bin"),
                            QStringLiteral(".."),
                            QStringLiteral("")};
    for (const QString& name : names) {
        const QString folder = Path(QStringLiteral("pkg"));
        // The folder sub must exist for "sub/../../escape.bin" to be walked at all; abs receives
        // the file for the absolute name.
        QDir().mkpath(folder + QStringLiteral("/sub"));
        QDir().mkpath(folder + QStringLiteral("/abs"));
        // An empty name and ".." stand for folders, so no file can be written for them; the empty
        // path skips the write below.
        QString file =
            name.isEmpty() || name == QLatin1String("..") ? QString() : folder + QLatin1Char('/') + name;
        // A name that starts with a slash is placed below the package folder, so the test writes
        // nothing at the real root.
        if (name.startsWith(QLatin1Char('/'))) {
            file = folder + name;
        }
        QString hash = Sha256Hex("cached bytes\n");
        if (!file.isEmpty()) {
            WriteFile(file, "cached bytes\n");
        }
        MervikPackage package;
        package.extraPayloads = {
            QStringLiteral(R"({"fileName": "%1", "sha256": "%2", "cache": true})").arg(JsonText(name), hash)};
        const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
        const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
        EXPECT_EQ(result.exitCode, 25) << name.toStdString();
        EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("is not a plain file name")))
            << name.toStdString();
        // Looks at the folder of all cached packages and not just this one's, so a file cached
        // under an unexpected name is noticed as well.
        EXPECT_FALSE(QFileInfo::exists(mervik.DataFolder() + QStringLiteral("/packages")))
            << name.toStdString() << ": " << TreeOf(mervik.DataFolder()).join(' ').toStdString();
        ExpectNothingInstalled(name, InstallDir(), ObjectId);
    }
}

// The counterpart of the test before: a slash alone does not make a payload name wrong, as long as
// the path stays below the package folder.
TEST_F(HostilePackageTest, APayloadInASubFolderOfItsPackageIsExtractedAndCachedInsideItsFolder)
{
    // Product packages keep one folder per component, so payload names may pass through sub-folders.
    QDir().mkpath(Path(QStringLiteral("pkg/component")));
    WriteFile(Path(QStringLiteral("pkg/component/extra/notes.bin")), "cached bytes\n");
    MervikPackage package;
    package.type = QStringLiteral("tgz");
    package.payloadName = QStringLiteral("component/data.tgz");
    package.extraPayloads = {
        QStringLiteral(R"({"fileName": "component/extra/notes.bin", "sha256": "%1", "cache": true})")
            .arg(Sha256Hex("cached bytes\n"))};
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    EXPECT_TRUE(QFileInfo::exists(InstallDir() + QStringLiteral("/payload.txt")));
    EXPECT_TRUE(QFileInfo(PackageCache() + QStringLiteral("/component/data.tgz")).isFile());
    EXPECT_EQ(ReadBytes(PackageCache() + QStringLiteral("/component/extra/notes.bin")), "cached bytes\n");
    // An archive at the top of the cache folder would mean that its name had been cut down to the
    // last part, and payloads of the same name from two components would then collide.
    EXPECT_FALSE(QFileInfo::exists(PackageCache() + QStringLiteral("/data.tgz")));
}

TEST_F(HostilePackageTest, RemovalDeletesOnlyWhatLiesInsideTheInstallationFolder)
{
    // A name with a line break in the installation folder once split into two records, the second one a
    // path of someone else's.
    PackageRunOptions options;
    // The text after the line break is itself a full path. Cut there, the record of the installed
    // file would end in "victim/payload.txt" below the outside folder, which is just the file
    // SetUp put there; that is why the package's item has this name.
    options.installDir = QStringLiteral("opt/pkg\n") + outside.path();
    MervikPackage package;
    package.type = QStringLiteral("tgz");
    package.items = {ArchiveItem::File(QStringLiteral("victim/payload.txt"), "the package's payload\n")};
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest, options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString installed = Path(options.installDir);
    ASSERT_TRUE(QFileInfo::exists(installed + QStringLiteral("/victim/payload.txt")));

    // The record may also have been changed since, and a link planted in the folder: only what lies
    // inside the folder goes.
    ASSERT_TRUE(QFile::link(outside.path(), installed + QStringLiteral("/elsewhere")));
    const QString list = ExtractedFileListOf(PackageCache(), installed);
    QFile record(list);
    // Appending keeps the run's own records, so the removal still finds the payload it did install
    // among the added ones.
    ASSERT_TRUE(record.open(QIODevice::Append));
    record.write(QFile::encodeName(outside.filePath(QStringLiteral("victim.txt"))) + "\n" +
                 QFile::encodeName(installed + QStringLiteral("/elsewhere/victim/payload.txt")) + "\n" +
                 QFile::encodeName(installed + QStringLiteral("/../../../victim.txt")) + "\n");
    record.close();

    // Needs the same options as the installation, since the folder to clean up comes from them.
    result = mervik.RunPackage(QStringLiteral("remove"), manifest, options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // The payload and its folder are gone, while the planted link stays because the package did
    // not install it. That the files behind the link are still there is left to TearDown.
    EXPECT_EQ(TreeOf(installed), QStringList{QStringLiteral("elsewhere")});
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("lies outside the installation folder")));
}

// The action runs before anything is installed and moves a second package's archive, manifest and
// signature over the first one's. The installation and the cache must still hold what was checked
// at the start.
TEST_F(HostilePackageTest, ReplacingThePackageFilesDuringTheRunReachesNeitherTheInstallationNorTheCache)
{
    const QString folder = Path(QStringLiteral("pkg"));
    // Another package, correctly signed too, whose files a pre-install action swaps in.
    MervikPackage other;
    // The second package shares the folder with the first, so its files need names of their own or
    // one package would overwrite the other before the run.
    other.type = QStringLiteral("tgz");
    other.fileName = QStringLiteral("other.json");
    other.payloadName = QStringLiteral("other.tgz");
    other.version = QStringLiteral("2.0");
    other.items = {ArchiveItem::File(QStringLiteral("payload.txt"), "swapped in\n")};
    ASSERT_FALSE(WriteMervikPackage(mervik, QStringLiteral("pkg"), other).isEmpty());

    // Takes its arguments in pairs of source and target. Each move waits for the one before it to
    // succeed.
    const QByteArray swap = "#!/bin/sh\nmv -f \"$1\" \"$2\" && mv -f \"$3\" \"$4\" && mv -f \"$5\" \"$6\"\n";
    WriteFile(folder + QStringLiteral("/swap.sh"), swap);
    QFile::setPermissions(folder + QStringLiteral("/swap.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther);
    MervikPackage package;
    package.type = QStringLiteral("tgz");
    package.items = {ArchiveItem::File(QStringLiteral("payload.txt"), "the checked payload\n")};
    package.extraPayloads = {
        QStringLiteral(R"({"fileName": "swap.sh", "sha256": "%1"})").arg(Sha256Hex(swap))};
    const QString manifest = folder + QStringLiteral("/package.json");
    // Three pairs in the order the script expects. Joined with quote, comma, quote, they turn the
    // single "%1" of the parameter list into six JSON strings.
    const QStringList swapped{
        folder + QStringLiteral("/other.tgz"),      folder + QStringLiteral("/data.tgz"),
        folder + QStringLiteral("/other.json"),     manifest,
        folder + QStringLiteral("/other.json.sig"), manifest + QStringLiteral(".sig")};
    package.members = QStringLiteral(R"("customActions": [{"id": "ca.swap", "fileName": "[Payload]/swap.sh",
        "executionType": "pre-install", "parameters": ["%1"]}])")
                          .arg(swapped.join(QStringLiteral("\", \"")));
    // The manifest's path had to go into the action before the manifest was written; this confirms
    // that both are the same file.
    ASSERT_EQ(WriteMervikPackage(mervik, QStringLiteral("pkg"), package), manifest);
    // Read before the run, because afterwards these paths hold the other package's files and
    // other.tgz has been moved away.
    const QByteArray checkedArchive = ReadBytes(folder + QStringLiteral("/data.tgz"));
    const QByteArray checkedManifest = ReadBytes(manifest);
    const QByteArray swappedArchive = ReadBytes(folder + QStringLiteral("/other.tgz"));

    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    ASSERT_TRUE(mervik.LatestLog().contains(QStringLiteral("The Custom Action 'ca.swap' is started")));
    // Without a swap that really took place, the expectations below would hold for an ordinary
    // installation and prove nothing.
    ASSERT_EQ(ReadBytes(folder + QStringLiteral("/data.tgz")), swappedArchive) << "the swap did not happen";
    EXPECT_EQ(ReadLines(InstallDir() + QStringLiteral("/payload.txt")), QStringList{"the checked payload"});
    EXPECT_EQ(ReadBytes(PackageCache() + QStringLiteral("/data.tgz")), checkedArchive);
    // The cached manifest is called manifest.json although the package's own is package.json.
    EXPECT_EQ(ReadBytes(PackageCache() + QStringLiteral("/manifest.json")), checkedManifest);
}

// A log folder the run may not use is no reason to fail: the installation succeeds, and its log,
// written elsewhere, names the folder that was refused.
TEST_F(HostilePackageTest, LogFoldersOfTheSharedTemporaryFolderThatAreNotTheRunsOwnAreNeverWrittenThrough)
{
    // Someone was first to make the run's log folders: one is a link to their files, the other (when the
    // test may give files away) a folder of theirs.
    const QString temporary = Path(QStringLiteral("tmp"));
    ASSERT_TRUE(QFile::link(outside.path(), temporary + QStringLiteral("/BramoInstaller")));
    const QString theirs = temporary + QStringLiteral("/Mervik");
    // Giving a folder to another user takes root's rights. Without them a link stands in, and the
    // expected message covers both.
    if (::geteuid() == 0) {
        ASSERT_TRUE(QDir().mkpath(theirs));
        ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    } else {
        ASSERT_TRUE(QFile::link(outside.path(), theirs));
    }
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), MervikPackage());
    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Log folder '%1' is a link or belongs to another user; this run logs to").arg(theirs)))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Unified package is installed and registered in DB.")));
    EXPECT_TRUE(TreeOf(theirs).isEmpty()) << TreeOf(theirs).join(' ').toStdString();
}

} // namespace
} // namespace BramoInstaller::TestSupport
