/*
 * Installs, repairs and removes packages that declare a menu shortcut and checks the desktop
 * entry, its icon folder and the references in shared.json. Shortcuts() supplies the manifest
 * text, which some tests alter by replacing a piece of it, and the fixture's path helpers name the
 * places where the results must appear. A typical test builds a StepPackage, runs an action, then
 * looks at the files, the latest log and References(). LatestLog() has to be read before the next
 * run if it is to show the run just made. The later tests cover failures, rollback and a second
 * instance.
 */
#include "tests/support/ChildProcess.h"
#include "tests/support/MervikMachine.h"
#include "tests/support/StepPackage.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// A shortcut "tool" in the user's menu folder "Bramo Tools/Sub" that starts the package's script.
QString Shortcuts(const QString& target = QStringLiteral("[Payload]/action.sh"))
{
    // arg() fills %1 alone: the % in "100%" is followed by a quote, not a digit, and stays as it
    // is. Tests that call replace() on this text depend on its exact spelling and spacing, because
    // a search text that is not found leaves the string unchanged.
    return QStringLiteral(R"("shortcuts": [{
        "id": "tool", "fileName": "%1",
        "parameters": ["--title=Bramo Tool", "100%", "[InstallDir]"],
        "workingDirectory": "[InstallDir]",
        "icon": {"fileName": "[Payload]/icon.svg"},
        "localized": [{"language": "en-us", "directory": "[LocalStartMenuPrograms]/Bramo Tools/Sub",
                       "title": "Bramo Tool", "description": "Starts the tool"}]}])")
        .arg(target);
}

QMap<QString, QString> ReadEntry(const QString& path)
{
    QMap<QString, QString> keys;
    for (const QString& line : ReadLines(path)) {
        // The split is at the first '=', so an Exec value that contains "--title=Bramo Tool" is
        // kept whole. Lines without '=', such as the group header, and lines that begin with it
        // are passed over. If a key occurs twice, the last value wins.
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            keys.insert(line.left(equals), line.mid(equals + 1));
        }
    }
    return keys;
}

// Googletest builds a new fixture for each test, so no shortcut or reference passes from one test
// to the next. Within a test the runs share one machine, which the tests of shared packages,
// repair and instances rely on.
class ShortcutStepTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    QString Menu() { return mervik.Machine().UserData() + QStringLiteral("/applications"); }
    // Folder and file name repeat the "directory" and "title" of Shortcuts(); change them
    // together.
    QString Link() { return Menu() + QStringLiteral("/Bramo Tools/Sub/Bramo Tool.desktop"); }
    QString IconFolder()
    {
        // The last folder is the shortcut's id, not the package's, so two packages with the
        // shortcut "tool" share it.
        return mervik.Machine().Path(QStringLiteral("var/lib/Bramo/icons/Shortcuts/tool"));
    }
    QString InstallDir() { return mervik.Machine().Path(QStringLiteral("opt/pkg")); }

    ProcessResult Run(const QString& action, const StepPackage& package)
    {
        return mervik.RunPackage(action, package.ManifestPath());
    }

    // The packages each reference of the shared manifest names, as "<path>: <id> <id> ...".
    QStringList References() const
    {
        // A manifest that cannot be opened gives an empty list, the same as one without shortcuts,
        // so a check for no references also holds when the file is gone.
        QFile file(mervik.DataFolder() + QStringLiteral("/shared.json"));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        QStringList references;
        for (const QJsonValue& value :
             QJsonDocument::fromJson(file.readAll()).object().value("shortcuts").toArray()) {
            QStringList ids;
            for (const QJsonValue& package : value.toObject().value("packages").toArray()) {
                ids.append(package.toObject().value("id").toString());
            }
            references.append(value.toObject().value("path").toString() + QStringLiteral(": ") +
                              ids.join(' '));
        }
        return references;
    }

    MervikMachine mervik;
};

TEST_F(ShortcutStepTest, AnInstalledShortcutIsAValidDesktopEntryOfItsRecordAndGoesWithItsPackage)
{
    const StepPackage package(mervik, mervik.Machine().Path(QStringLiteral("pkg")),
                              QStringLiteral("bramo.one"), Shortcuts());
    ProcessResult result = Run(QStringLiteral("install"), package);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    ASSERT_TRUE(QFileInfo::exists(Link())) << mervik.LatestLog().toStdString();
    // The exit code alone does not settle it: the output must not contain the word "error" either.
    const ProcessResult validation = RunProcess(QStringLiteral("desktop-file-validate"), {Link()});
    EXPECT_EQ(validation.exitCode, 0) << validation.standardOutput.toStdString();
    EXPECT_FALSE(validation.standardOutput.contains("error")) << validation.standardOutput.toStdString();

    const QMap<QString, QString> entry = ReadEntry(Link());
    EXPECT_EQ(entry.value("Type"), QStringLiteral("Application"));
    EXPECT_EQ(entry.value("Name"), QStringLiteral("Bramo Tool"));
    // The argument with a space is quoted as a whole. In an Exec key a single % starts a field
    // code, so "100%" has to be written as 100%%. The install folder is expected without quotes,
    // which holds while the machine's path has no space in it.
    EXPECT_EQ(entry.value("Exec"),
              package.Folder() + QStringLiteral("/action.sh \"--title=Bramo Tool\" 100%% ") + InstallDir());
    EXPECT_EQ(entry.value("Path"), InstallDir());
    EXPECT_EQ(entry.value("Icon"), IconFolder() + QStringLiteral("/icon.svg"));
    EXPECT_EQ(entry.value("Comment"), QStringLiteral("Starts the tool"));
    EXPECT_TRUE(QFileInfo::exists(IconFolder() + QStringLiteral("/icon.svg")));
    EXPECT_EQ(References(), QStringList{Link() + QStringLiteral(": bramo.one")});

    result = Run(QStringLiteral("remove"), package);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Link()));
    // The empty menu folders go, the menu root itself stays.
    EXPECT_FALSE(QFileInfo::exists(Menu() + QStringLiteral("/Bramo Tools")));
    EXPECT_TRUE(QFileInfo(Menu()).isDir());
    // Not just the icon folder of the shortcut goes, but also the folders above it up to
    // var/lib/Bramo.
    EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("var/lib/Bramo"))));
    EXPECT_TRUE(References().isEmpty());
}

TEST_F(ShortcutStepTest, ASharedShortcutStaysUntilTheLastPackageHoldingItIsRemoved)
{
    const StepPackage one(mervik, mervik.Machine().Path(QStringLiteral("one")), QStringLiteral("bramo.one"),
                          Shortcuts());
    const StepPackage two(mervik, mervik.Machine().Path(QStringLiteral("two")), QStringLiteral("bramo.two"),
                          Shortcuts());
    ASSERT_EQ(Run(QStringLiteral("install"), one).exitCode, 0);
    ProcessResult result = Run(QStringLiteral("install"), two);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("<Shortcut> Updating shortcut '%1'").arg(Link())));
    EXPECT_EQ(References(), QStringList{Link() + QStringLiteral(": bramo.one bramo.two")});
    // The second package's rewrite points at its own payload.
    EXPECT_TRUE(ReadEntry(Link()).value("Exec").startsWith(two.Folder()));

    result = Run(QStringLiteral("remove"), one);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(
        QStringLiteral("<Shortcut> Shortcut 'tool' depends on other packages. Skip removing.")));
    // The link survives because bramo.two still refers to it. Its Exec was already rewritten for
    // the second package, so removing the first one's payload does not leave it pointing nowhere.
    EXPECT_TRUE(QFileInfo::exists(Link()));
    EXPECT_TRUE(QFileInfo::exists(IconFolder() + QStringLiteral("/icon.svg")));
    EXPECT_EQ(References(), QStringList{Link() + QStringLiteral(": bramo.two")});

    result = Run(QStringLiteral("remove"), two);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Link()));
    EXPECT_TRUE(References().isEmpty());
}

TEST_F(ShortcutStepTest, AReferenceIsKeptOnlyWhileItsFileExists)
{
    const StepPackage package(mervik, mervik.Machine().Path(QStringLiteral("pkg")),
                              QStringLiteral("bramo.one"), Shortcuts());
    ASSERT_EQ(Run(QStringLiteral("install"), package).exitCode, 0);

    // Repair recreates a shortcut deleted by hand.
    ASSERT_TRUE(QFile::remove(Link()));
    ProcessResult result = Run(QStringLiteral("repair"), package);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(QStringLiteral("Calculated RealAction is RealAction::Repair.")));
    EXPECT_TRUE(QFileInfo::exists(Link()));
    // Repair must not add bramo.one a second time, which would read ": bramo.one bramo.one".
    EXPECT_EQ(References(), QStringList{Link() + QStringLiteral(": bramo.one")});

    // Removing a package whose shortcut is gone drops its reference too.
    ASSERT_TRUE(QFile::remove(Link()));
    result = Run(QStringLiteral("remove"), package);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(
        mervik.LatestLog().contains(QStringLiteral("<Shortcut> Shortcut '%1' doesn't exists").arg(Link())));
    EXPECT_TRUE(References().isEmpty());
}

// One install that cannot make its shortcut. The message must be in the log even where the exit
// code is 0, because ignored errors are still logged.
struct FailureCase
{
    const char* name;
    QString shortcuts;
    QStringList extraArguments;
    int exitCode;
    QString message;
};

TEST_F(ShortcutStepTest, ShortcutsThatCannotBeMadeFailTheInstallUnlessErrorsAreIgnored)
{
    // The same missing target ends with 11, or with 0 under --ignore-errors. A missing icon under
    // that switch still ends with 1. In all four cases no shortcut is made.
    const QList<FailureCase> cases{
        {"missing target",
         Shortcuts(QStringLiteral("[InstallDir]/bin/missing")),
         {},
         11,
         QStringLiteral("Target file doesn't exists.")},
        {"unknown target variable",
         Shortcuts(QStringLiteral("[NoSuchFolder]/tool")),
         {},
         11,
         QStringLiteral("Failed to resolve target file name.")},
        {"missing target, errors ignored",
         Shortcuts(QStringLiteral("[InstallDir]/bin/missing")),
         {QStringLiteral("--ignore-errors")},
         0,
         QStringLiteral("Target file doesn't exists.")},
        {"missing icon, errors ignored",
         Shortcuts().replace(QStringLiteral("[Payload]/icon.svg"), QStringLiteral("[Payload]/gone.svg")),
         {QStringLiteral("--ignore-errors")},
         1,
         QStringLiteral("gone.svg")},
    };
    int index = 0;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's machine and nothing is removed between them, so each gets
        // its own id and folder, from bramo.case0 to bramo.case3.
        const QString id = QStringLiteral("bramo.case%1").arg(index++);
        const StepPackage package(mervik, mervik.Machine().Path(id), id, c.shortcuts);
        PackageRunOptions options;
        options.extraArguments = c.extraArguments;
        const ProcessResult result =
            mervik.RunPackage(QStringLiteral("install"), package.ManifestPath(), options);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.standardError.toStdString();
        EXPECT_TRUE(mervik.LatestLog().contains(c.message)) << mervik.LatestLog().toStdString();
        // The link path is the same in all cases, so a file left by one would also fail the checks
        // of those after it.
        EXPECT_FALSE(QFileInfo::exists(Link()));
        EXPECT_TRUE(References().isEmpty());
    }
}

TEST_F(ShortcutStepTest, AShortcutIdThatIsNoFolderNameNeitherWritesNorRemovesOutsideTheIconCache)
{
    // With the id "../../../keep" in place of "tool", the icon folder would be
    // var/lib/Bramo/icons/Shortcuts/../../../keep, which is var/lib/keep. That folder is created
    // first with a file in it, so that both an icon copied there and a deletion of the folder
    // would show.
    const QString keep = mervik.Machine().Path(QStringLiteral("var/lib/keep"));
    ASSERT_TRUE(QDir().mkpath(keep));
    WriteFile(keep + QStringLiteral("/precious.txt"), "kept");
    const StepPackage package(
        mervik, mervik.Machine().Path(QStringLiteral("pkg")), QStringLiteral("bramo.one"),
        Shortcuts().replace(QStringLiteral("\"id\": \"tool\""), QStringLiteral("\"id\": \"../../../keep\"")));
    ProcessResult result = Run(QStringLiteral("install"), package);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_TRUE(QFileInfo::exists(Link()));
    EXPECT_FALSE(QFileInfo::exists(keep + QStringLiteral("/icon.svg")));

    result = Run(QStringLiteral("remove"), package);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Link()));
    EXPECT_TRUE(QFileInfo::exists(keep + QStringLiteral("/precious.txt")));
}

TEST_F(ShortcutStepTest, ATitleThatIsNoFileNameFailsTheInstallWithoutWritingOutsideTheMenu)
{
    // From "Bramo Tools/Sub" two steps up reach the menu root and three reach UserData(), so five
    // would put the file two folders above UserData(). Exit code 11 is also that of a missing
    // target; the log message tells the two apart.
    const StepPackage package(mervik, mervik.Machine().Path(QStringLiteral("pkg")),
                              QStringLiteral("bramo.one"),
                              Shortcuts().replace(QStringLiteral("\"title\": \"Bramo Tool\""),
                                                  QStringLiteral("\"title\": \"../../../../../escape\"")));
    const ProcessResult result = Run(QStringLiteral("install"), package);
    EXPECT_EQ(result.exitCode, 11) << result.standardError.toStdString();
    EXPECT_TRUE(mervik.LatestLog().contains(
        QStringLiteral("Failed to resolve path to directory where shortcut shall be created.")))
        << mervik.LatestLog().toStdString();
    EXPECT_FALSE(QFileInfo::exists(mervik.Machine().Path(QStringLiteral("escape.desktop"))));
    EXPECT_TRUE(References().isEmpty());
}

TEST_F(ShortcutStepTest, AnInstallThatFailsLaterTakesItsShortcutsBack)
{
    // The action is set to post-install, by which time the shortcut has been made and there is
    // something to roll back. Both fragments are members of the same JSON object, hence the comma
    // that joins them below.
    const QString failingAction =
        QStringLiteral(R"("customActions": [{"id": "fails", "fileName": "[Payload]/action.sh",
        "executionType": "post-install", "parameters": ["%1", "post-install", "2"]}])")
            .arg(mervik.Machine().Path(QStringLiteral("record.txt")));
    const StepPackage package(mervik, mervik.Machine().Path(QStringLiteral("pkg")),
                              QStringLiteral("bramo.one"),
                              Shortcuts() + QStringLiteral(",\n") + failingAction);
    const ProcessResult result = Run(QStringLiteral("install"), package);
    EXPECT_EQ(result.exitCode, 6) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Rollback for creating shortcuts"))) << log.toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("<Shortcut> Shortcut does not include any packages. Removing shortcut '%1'")
            .arg(Link())));
    // The rollback has to leave what a removal leaves: no link, no empty menu folders and no
    // reference.
    EXPECT_FALSE(QFileInfo::exists(Link()));
    EXPECT_FALSE(QFileInfo::exists(Menu() + QStringLiteral("/Bramo Tools")));
    EXPECT_TRUE(References().isEmpty());
}

TEST_F(ShortcutStepTest, ASecondInstanceGetsAShortcutAndIconFolderOfItsOwn)
{
    const StepPackage package(mervik, mervik.Machine().Path(QStringLiteral("pkg")),
                              QStringLiteral("bramo.one"), Shortcuts());
    ASSERT_EQ(Run(QStringLiteral("install"), package).exitCode, 0);
    PackageRunOptions options;
    options.extraArguments = {QStringLiteral("--instance"), QStringLiteral("beta")};
    ProcessResult result = mervik.RunPackage(QStringLiteral("install"), package.ManifestPath(), options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();

    // The instance name goes into the file name and the Name key as " (beta)", and into the icon
    // folder as "-beta", giving tool-beta beside tool.
    const QString betaLink = Menu() + QStringLiteral("/Bramo Tools/Sub/Bramo Tool (beta).desktop");
    EXPECT_TRUE(QFileInfo::exists(Link()));
    EXPECT_TRUE(QFileInfo::exists(betaLink));
    EXPECT_EQ(ReadEntry(betaLink).value("Name"), QStringLiteral("Bramo Tool (beta)"));
    EXPECT_EQ(ReadEntry(betaLink).value("Icon"), IconFolder() + QStringLiteral("-beta/icon.svg"));
    // The shortcut of the instance is not entered in the shared manifest; the one reference is
    // that of the first install.
    EXPECT_EQ(References(), QStringList{Link() + QStringLiteral(": bramo.one")});

    // The same options are passed again, since --instance decides which of the two installs is
    // removed.
    result = mervik.RunPackage(QStringLiteral("remove"), package.ManifestPath(), options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(QFileInfo::exists(betaLink));
    EXPECT_FALSE(QFileInfo::exists(IconFolder() + QStringLiteral("-beta")));
    EXPECT_TRUE(QFileInfo::exists(Link()));
    EXPECT_TRUE(QFileInfo::exists(IconFolder() + QStringLiteral("/icon.svg")));
}

} // namespace
} // namespace BramoInstaller::TestSupport
