// What a user reads on the console of the shipped programs, the installer, Mervik and the bootstrapper,
// when the command line or the request is wrong: translated texts only, each line ended, none empty at
// the start. Real child processes over a machine on which the main job installed the sample.

#include "tests/installer/frontend/InstalledSampleTest.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// A text key of the string table or a variable reference, left as it is: "[Name]" or "[Name|...".
const QRegularExpression UntranslatedKey(QStringLiteral("\\[[A-Z][A-Za-z0-9]*[\\]|]"));

// One row of a command-line table. The name labels failure messages and is never passed to the
// program; the arguments go to it as they stand, so a row that wants a silent run has to include
// --silent itself.
struct ConsoleCase
{
    const char* name;
    QStringList arguments;
    int exitCode;
};

// The checks run in a static function and reach the machine from there, so the machine is static
// and shared between tests rather than built for each one. A test must therefore leave the
// installed sample in place, and anything it edits has to be a copy under the work folder.
class ConsoleTextsTest : public InstalledSampleTest
{
protected:
    // Runs the program for every case and checks its exit code and the form of everything it printed.
    static void ExpectPlainConsole(const QString& program, const QList<ConsoleCase>& cases)
    {
        for (const ConsoleCase& c : cases) {
            const ProcessResult result = machine->Program(program, c.arguments);
            // The two streams are joined so that a text counts whichever one the program writes
            // to. Standard output comes first: the check for a leading line break looks at its
            // start, and the check for the final one looks at the end of standard error when both
            // hold text.
            const QString output = QString::fromUtf8(result.standardOutput + result.standardError);
            const std::string shown = std::string(c.name) + "\n" + output.toStdString();
            EXPECT_EQ(result.exitCode, c.exitCode) << shown;
            // ASSERT leaves this function at once, so a program that prints nothing also ends the
            // run over the remaining rows. The EXPECT checks around it let the loop go on and
            // report every bad row.
            ASSERT_FALSE(output.isEmpty()) << c.name;
            // The match may lie anywhere in the output. "[ProductName]" and "[ProductName|" count
            // as left over, while "[1]" or "[error]" do not, because a key has to begin with a
            // capital letter directly after the bracket.
            EXPECT_FALSE(UntranslatedKey.match(output).hasMatch()) << shown;
            EXPECT_FALSE(output.startsWith(QLatin1Char('\n'))) << shown;
            EXPECT_TRUE(output.endsWith(QLatin1Char('\n'))) << shown;
        }
    }
};

// Names the product and language that the machine already holds, but no version. Added to a row so
// that the product is known and the refusal comes from the one wrong value under test.
const QStringList Sample = {QStringLiteral("--product-id"), QStringLiteral("bramo.sample"),
                            QStringLiteral("--product-lang"), QStringLiteral("en-us")};

// Puts --silent in front and leaves the given list unchanged. The front position matters for rows
// that test a missing value: Silent({"--action"}) gives "--silent --action", with nothing after
// the option, whereas a --silent at the end would stand where the value belongs.
QStringList Silent(const QStringList& arguments)
{
    return QStringList{QStringLiteral("--silent")} + arguments;
}

TEST_F(ConsoleTextsTest, TheInstallerTranslatesEveryRefusalOfItsCommandLine)
{
    // Every refused command line ends with exit code 3, while the two options that only print a
    // text end with 0. All of them have to meet the same rules for the form of the output.
    ExpectPlainConsole(
        machine->Path(QStringLiteral("opt/bramo-installer/installer")),
        {
            {"bad action", Silent({QStringLiteral("--action"), QStringLiteral("bogus")}) + Sample, 3},
            {"bad licence answer", Silent({QStringLiteral("--eula"), QStringLiteral("maybe")}) + Sample, 3},
            {"bad consent", Silent({QStringLiteral("--bramo-ulvenor-consent"), QStringLiteral("x")}) + Sample,
             3},
            {"bad proxy", Silent({QStringLiteral("--proxy"), QStringLiteral("::")}) + Sample, 3},
            {"unknown option", Silent({QStringLiteral("--bogus")}), 3},
            {"help", {QStringLiteral("--help")}, 0},
            {"consent text", {QStringLiteral("--show-bramo-ulvenor-consent")}, 0},
        });
}

TEST_F(ConsoleTextsTest, TheConsentTextNamesTheConsentFileItself)
{
    // The text must show the real path below this machine's home folder. A variable reference left
    // in place, or a path fixed in the text, would not contain the machine's work folder. The
    // comparison is made on UTF-8 bytes, the form in which the output is captured.
    const ProcessResult shown = machine->Installer({QStringLiteral("--show-bramo-ulvenor-consent")});
    EXPECT_TRUE(
        shown.standardOutput.contains(machine->Work(QStringLiteral("home/data/bramo/ulvenor")).toUtf8()))
        << shown.standardOutput.toStdString();
}

TEST_F(ConsoleTextsTest, TheInstallerSaysWhatWasWrongWithTheRequest)
{
    // The sample's package without its bootstrapper, which a download-only run lays out first, and with its
    // package manifest signed again without it.
    const QString withoutBootstrapper = machine->Work(QStringLiteral("no-bootstrapper"));
    // The steps depend on their order: copy, then delete the archive, then delete its line from
    // the manifest. They work on a copy because repo/product is the package other tests install
    // from. The sed step removes each whole line that matches, so it relies on the bootstrapper's
    // entry standing on one line.
    for (const QStringList& step :
         {QStringList{QStringLiteral("cp"), QStringLiteral("-r"),
                      machine->Work(QStringLiteral("repo/product")), withoutBootstrapper},
          QStringList{QStringLiteral("rm"),
                      withoutBootstrapper + QStringLiteral("/bramo.bootstrapper.tar.gz")},
          QStringList{QStringLiteral("sed"), QStringLiteral("-i"),
                      QStringLiteral("/\"type\": \"bootstrapper\"/d"),
                      withoutBootstrapper + QStringLiteral("/packagemanifest.json")}}) {
        // A failed step stops the test here and prints its command, so a half-prepared package
        // never reaches the installer, where it would fail for some other reason.
        ASSERT_EQ(RunProcess(step.first(), step.mid(1)).exitCode, 0) << step.join(' ').toStdString();
    }
    // Editing the manifest breaks its signature. Without a new one the download-only row would end
    // with the message about a failed signature and never reach the check for the bootstrapper.
    ASSERT_TRUE(machine->Sign(withoutBootstrapper + QStringLiteral("/packagemanifest.json")));
    // The exit code tells two kinds of failure apart: 3 for the option without a value and for a
    // listing of an unknown product, 1 for a run that was understood but could not be carried out.
    const struct
    {
        QStringList arguments;
        int exitCode;
        QString message;
    } cases[] = {
        {Silent({QStringLiteral("--action"), QStringLiteral("repair"), QStringLiteral("--product-id"),
                 QStringLiteral("bramo.nope")}),
         1, QStringLiteral("The product bramo.nope is not installed, so it cannot be repaired.")},
        {Silent({QStringLiteral("--action"), QStringLiteral("remove")}) + Sample +
             QStringList{QStringLiteral("--instance"), QStringLiteral("nothere")},
         1, QStringLiteral("The installer instance nothere is unknown: nothing was installed in it.")},
        {{QStringLiteral("--list-components"), QStringLiteral("--product-id"), QStringLiteral("bramo.none")},
         3,
         QStringLiteral("The product bramo.none was not found.")},
        // The sample's runtime is a Windows Installer package, which a named instance cannot take.
        {Silent({QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--eula"),
                 QStringLiteral("accept"), QStringLiteral("--package-path"),
                 machine->Work(QStringLiteral("repo/product")), QStringLiteral("--product-ver"),
                 QStringLiteral("1.0"), QStringLiteral("--instance"), QStringLiteral("second")}) +
             Sample,
         1, QStringLiteral("Windows Installer components cannot go into an installer instance")},
        // A package that names no bootstrapper cannot be downloaded: the reason is shown.
        {Silent({QStringLiteral("--action"), QStringLiteral("downloadonly"), QStringLiteral("--package-path"),
                 withoutBootstrapper, QStringLiteral("--product-ver"), QStringLiteral("1.0"),
                 QStringLiteral("--download-dir"), machine->Work(QStringLiteral("download"))}) +
             Sample,
         1, QStringLiteral("Bootstrapper is required in includes section of package manifest")},
        {Silent({QStringLiteral("--action")}), 3,
         QStringLiteral("Command line arguments parse error: the option --action needs a value")},
    };
    // The rows run one after another on the same machine, so none of them may change what is
    // installed. Each one is expected to fail, and the checks after the loop look for traces left
    // behind.
    for (const auto& each : cases) {
        const ProcessResult result = machine->Installer(each.arguments);
        const QString output = QString::fromUtf8(result.standardOutput);
        EXPECT_EQ(result.exitCode, each.exitCode) << output.toStdString();
        EXPECT_TRUE(output.contains(each.message)) << output.toStdString();
        // Some rows give no --product-ver. A version that was left out must not be reported as a
        // badly written one, either beside the expected message or in place of it.
        EXPECT_FALSE(output.contains(QStringLiteral("Incorrect version format"))) << output.toStdString();
    }
    // Asking about an instance that holds nothing leaves no database for it.
    EXPECT_FALSE(QFileInfo::exists(machine->Path(QStringLiteral("var/lib/mervik/instances"))));
    // The product is still there for the instance that holds it.
    EXPECT_TRUE(QFileInfo::exists(machine->Path(QStringLiteral("opt/bramo-sample/bin/hello"))));
}

// What the package offers alone needs no option; a product that nothing offers is not found.
TEST_F(ConsoleTextsTest, TheInstallerTakesTheOnlyVersionAndLanguageOnOffer)
{
    // Everything a silent install needs except the product, its version and its language. The rows
    // add the product and, in one case, the version, so whatever is still absent has to come from
    // the package.
    const QStringList install =
        Silent({QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--eula"),
                QStringLiteral("accept"), QStringLiteral("--package-path"),
                machine->Work(QStringLiteral("repo/product"))});
    const QStringList sample = {QStringLiteral("--product-id"), QStringLiteral("bramo.sample")};
    // The full identity in this message is the proof: "v=1.0,l=en-us" appears although the first
    // row gave neither value, so both were taken from the package. Since that product is already
    // installed, the run ends there and the machine stays as it was.
    const QString installed =
        QStringLiteral("The product bramo.sample,v=1.0,l=en-us is already installed.\n");
    const struct
    {
        const char* name;
        QStringList arguments;
        QString message;
    } cases[] = {
        {"no version, no language", install + sample, installed},
        {"no language",
         install + sample + QStringList{QStringLiteral("--product-ver"), QStringLiteral("1.0")}, installed},
        {"a product the package does not hold",
         install + QStringList{QStringLiteral("--product-id"), QStringLiteral("bramo.none")},
         QStringLiteral("The product bramo.none was not found.\n")},
    };
    for (const auto& each : cases) {
        const ProcessResult result = machine->Installer(each.arguments);
        const QString output = QString::fromUtf8(result.standardOutput);
        // All rows end with 1, those whose version and language were found as well as the one with
        // an unknown product. Only the message tells whether the choice was made.
        EXPECT_EQ(result.exitCode, 1) << each.name << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains(each.message)) << each.name << "\n" << output.toStdString();
    }
}

// A product whose installation condition is false, or cannot be evaluated, is deselected by the condition
// filter as the run starts: the console says so, not only that the installation failed.
TEST_F(ConsoleTextsTest, ARunWhoseConditionsDeselectTheProductSaysSoOnTheConsole)
{
    const struct
    {
        const char* name;
        // This text is placed inside a quoted JSON string and inside a substitution delimited by
        // "|" where "&" stands for the matched text. An expression for a new row must therefore
        // hold no double quote, "|", "&" or backslash unless it is escaped for both.
        QString expression;
    } cases[] = {
        {"false", QStringLiteral("1 == 2")},
        {"failing", QStringLiteral("(")},
    };
    // One message serves both rows: "1 == 2" evaluates to false and "(" cannot be evaluated at
    // all, yet in either case the product is deselected and nothing is left to install.
    const QString reason = QStringLiteral(
        "After applying install condition filter, root node is deselected. Nothing to install.");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The product's own manifest, with the condition before its Add/Remove Programs record.
        const QString edit = QStringLiteral("s|\"arp\": {\"id\": \"BramoSample\"|\"installCondition\": "
                                            "{\"expression\": \"%1\"}, &|")
                                 .arg(each.expression);
        // The row's name becomes part of the package's name, "condition-false" and
        // "condition-failing", so the second round does not build over the first.
        const QString package =
            machine->MakeOtherProduct(QStringLiteral("condition-") + each.name, QString(), QString(), {edit});
        ASSERT_FALSE(package.isEmpty());
        // A substitution that matches nothing is not an error, so the edited manifest is read
        // back. Without this check a change in the manifest's layout would produce a product with
        // no condition at all, and the failure would show up far from its cause.
        ASSERT_TRUE(ReadLines(package + QStringLiteral("/bramo.other/manifest.json"))
                        .join(QLatin1Char('\n'))
                        .contains(QStringLiteral("installCondition")));
        const ProcessResult result = machine->InstallOther(package);
        const QString output = QString::fromUtf8(result.standardOutput);
        EXPECT_EQ(result.exitCode, 1) << output.toStdString();
        EXPECT_TRUE(output.contains(reason)) << output.toStdString();
        // The reason has to reach the log as well as the console, and the product's folder must
        // not exist afterwards: the condition is applied before any file is laid down.
        EXPECT_TRUE(machine->LatestLog().contains(reason));
        EXPECT_FALSE(QFileInfo::exists(machine->Path(QStringLiteral("opt/bramo-other"))));
    }
}

// Each program names the option it refuses and what is wrong with it.
TEST_F(ConsoleTextsTest, EveryProgramNamesTheOptionItRefuses)
{
    // The two values differ on purpose, since the message is about a conflict. It quotes them in
    // the order given, 'install' first and 'remove' second.
    const QStringList twoActions = {QStringLiteral("--action"), QStringLiteral("install"),
                                    QStringLiteral("--action"), QStringLiteral("remove")};
    const QString twice =
        QStringLiteral("the option --action is given twice with different values 'install' and 'remove'");
    // The same mistake is worded in two ways. The installer puts its prefix and the reason on one
    // line with no full stop, while Mervik and the bootstrapper print a general sentence and then
    // the reason as a sentence of its own. The line breaks inside the expected texts are part of
    // the check.
    const struct
    {
        QString program;
        QStringList arguments;
        QString message;
    } cases[] = {
        {machine->InstallerProgram(), Silent(twoActions),
         QStringLiteral("Command line arguments parse error: ") + twice + QLatin1Char('\n')},
        {machine->Path(QStringLiteral("opt/mervik/Mervik")),
         {QStringLiteral("--frob")},
         QStringLiteral("The command line could not be read.\nThe option --frob is unknown.\n")},
        {machine->Path(QStringLiteral("opt/mervik/Mervik")), twoActions,
         QStringLiteral(
             "The command line could not be read.\nThe option --action is given twice with different "
             "values 'install' and 'remove'.\n")},
        {machine->Work(QStringLiteral("repo/bootstrapper/bootstrapper")),
         Silent({QStringLiteral("--product-id")}),
         QStringLiteral("The command line could not be read.\nThe option --product-id needs a value.\n")},
    };
    for (const auto& each : cases) {
        const ProcessResult result = machine->Program(each.program, each.arguments);
        // The programs need not write their refusal to the same stream, so both are searched. The
        // row only fixes the text and the exit code, which is 3 for each program.
        const QString output = QString::fromUtf8(result.standardOutput + result.standardError);
        EXPECT_EQ(result.exitCode, 3) << output.toStdString();
        EXPECT_TRUE(output.contains(each.message)) << output.toStdString();
    }
}

// A package that cannot be loaded is named with the reason on the next line, in the silent run and in the
// listings alike.
TEST_F(ConsoleTextsTest, APackageThatCannotBeLoadedIsNamedWithTheReason)
{
    const QString empty = machine->Work(QStringLiteral("empty-package"));
    const QString tampered = machine->Work(QStringLiteral("tampered-package"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(QDir().mkpath(tampered));
    // Only the manifest and its signature are copied. The run is expected to end at the signature
    // check, so the payload files are not needed.
    for (const QString& name :
         {QStringLiteral("packagemanifest.json"), QStringLiteral("packagemanifest.json.sig")}) {
        ASSERT_TRUE(
            QFile::copy(machine->Work(QStringLiteral("repo/product/")) + name, tampered + '/' + name));
    }
    QFile manifest(tampered + QStringLiteral("/packagemanifest.json"));
    ASSERT_TRUE(manifest.open(QIODevice::Append));
    // One space after the end leaves the JSON with the same meaning but changes the signed bytes.
    // The manifest can still be read, so only the signature can be the reason for the refusal.
    manifest.write(" ");
    // Closing writes the buffered byte to disk. The installer is a separate process and would
    // otherwise find the file unchanged, with a signature that still fits.
    manifest.close();

    const struct
    {
        const char* name;
        QString path;
        QString reason;
    } cases[] = {
        {"no folder", machine->Work(QStringLiteral("nothere")),
         machine->Work(QStringLiteral("nothere")) + QStringLiteral(" is not a folder.")},
        {"no manifest", empty, QStringLiteral("No package manifest found in %1.").arg(empty)},
        {"bad signature", tampered,
         QStringLiteral("Failed to validate signature of file %1/packagemanifest.json.").arg(tampered)},
    };
    for (const auto& c : cases) {
        // Each bad package goes through a silent install and through a listing. Both have to
        // report it in the same words and with the same exit code, 1.
        const QStringList runs[] = {
            Silent({QStringLiteral("--action"), QStringLiteral("install"), QStringLiteral("--eula"),
                    QStringLiteral("accept"), QStringLiteral("--package-path"), c.path,
                    QStringLiteral("--product-ver"), QStringLiteral("1.0")}) +
                Sample,
            {QStringLiteral("--list-products"), QStringLiteral("--package-path"), c.path},
        };
        for (const QStringList& arguments : runs) {
            const ProcessResult result = machine->Installer(arguments);
            const QString output = QString::fromUtf8(result.standardOutput);
            const std::string shown = std::string(c.name) + "\n" + output.toStdString();
            EXPECT_EQ(result.exitCode, 1) << shown;
            // The two-argument form of arg fills both places in one pass, so a "%" in the path
            // cannot be taken for a place marker. The line break between them is checked too:
            // first the package, then the reason on its own line.
            EXPECT_TRUE(output.contains(
                QStringLiteral("The package %1 could not be loaded.\n%2\n").arg(c.path, c.reason)))
                << shown;
        }
    }
    // Nothing of the installed product was touched.
    EXPECT_TRUE(QFileInfo::exists(machine->Path(QStringLiteral("opt/bramo-sample/bin/hello"))));
}

TEST_F(ConsoleTextsTest, MervikTranslatesEveryRefusalOfItsCommandLine)
{
    // These rows carry no --silent. The second one has a valid action and still counts as a
    // refused command line, because an install without a product does not say what to install.
    ExpectPlainConsole(machine->Path(QStringLiteral("opt/mervik/Mervik")),
                       {
                           {"bad action", {QStringLiteral("--action"), QStringLiteral("bogus")}, 3},
                           {"no product", {QStringLiteral("--action"), QStringLiteral("install")}, 3},
                           {"unknown option", {QStringLiteral("--bogus")}, 3},
                       });
}

TEST_F(ConsoleTextsTest, TheBootstrapperTranslatesEveryRefusalOfItsCommandLine)
{
    // The bootstrapper is started from the repository, where it lies as a program of its own, not
    // from an installed folder. Its rows name no product, so the wrong value has to be refused
    // without one.
    ExpectPlainConsole(
        machine->Work(QStringLiteral("repo/bootstrapper/bootstrapper")),
        {
            {"bad action", Silent({QStringLiteral("--action"), QStringLiteral("bogus")}), 3},
            {"bad licence answer", Silent({QStringLiteral("--eula"), QStringLiteral("maybe")}), 3},
            {"bad proxy", Silent({QStringLiteral("--proxy"), QStringLiteral("::")}), 3},
            {"unknown option", Silent({QStringLiteral("--bogus")}), 3},
            {"help", {QStringLiteral("--help")}, 0},
        });
}

} // namespace
} // namespace BramoInstaller::TestSupport
