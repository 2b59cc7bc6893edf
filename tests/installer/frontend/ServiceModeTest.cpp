// The installer's listings as real child processes over a machine on which the main job installed the sample.

#include "tests/installer/frontend/InstalledSampleTest.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TerminalRun.h"

#include <QDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Blank lines are dropped, so the line counts and indexes in the tests refer to lines with text
// only.
QStringList Lines(const ProcessResult& result)
{
    return QString::fromUtf8(result.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class ServiceModeTest : public InstalledSampleTest
{
};

TEST_F(ServiceModeTest, InstancesAreListedDefaultFirstThenByName)
{
    // The folders alone make the instances known. "b" is created before "A", so the expected order
    // cannot be the order of creation.
    for (const char* id : {"b", "A"}) {
        ASSERT_TRUE(QDir().mkpath(machine->Path(QStringLiteral("var/cache/bramo/installer/instances/")) +
                                  QLatin1String(id)));
    }
    const ProcessResult listed = machine->Installer({QStringLiteral("--list-instances")});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(Lines(listed), (QStringList{"Installer instances:", "(default)", "A", "b"}));
}

TEST_F(ServiceModeTest, TheConsentTextIsShownAloneWhateverElseIsAsked)
{
    // The sample is installed and would appear in a product listing, so its absence from the
    // output shows that the second option was not carried out.
    const ProcessResult shown = machine->Installer(
        {QStringLiteral("--show-bramo-ulvenor-consent"), QStringLiteral("--list-products")});
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_FALSE(shown.standardOutput.isEmpty());
    EXPECT_FALSE(shown.standardOutput.contains("bramo.sample")) << shown.standardOutput.toStdString();
}

TEST_F(ServiceModeTest, ProductsAreListedAsATableAndNoneIsAnError)
{
    const ProcessResult listed = machine->Installer({QStringLiteral("--list-products")});
    EXPECT_EQ(listed.exitCode, 0);
    const QStringList lines = Lines(listed);
    // Three lines are the heading, the rule under it and one row for the sample.
    ASSERT_EQ(lines.size(), 3) << listed.standardOutput.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ID           Version Installed Name")));
    // The rule is exactly as long as the heading line, whatever the column widths come to.
    EXPECT_EQ(lines[1], QString(lines[0].size(), QLatin1Char('=')));
    // Columns are padded to their widest entry plus one space: "bramo.sample" has 12 characters,
    // so Version starts at offset 13, and "1.0" is filled up to the 7 of "Version", so the
    // installed flag starts at offset 21.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("bramo.sample 1.0     true")));

    // Another instance has nothing installed.
    const ProcessResult none = machine->Installer(
        {QStringLiteral("--list-products"), QStringLiteral("--instance"), QStringLiteral("empty")});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(Lines(none), QStringList{"No products are installed."});
}

// Run from a terminal, as a user runs it by hand: a listing prints and ends; nothing waits for a key.
TEST_F(ServiceModeTest, InATerminalAListingPrintsAndEnds)
{
    // RunInTerminal starts the program directly and not through machine->Installer, so the
    // environment has to be set up here first.
    ScopedEnvironment environment;
    machine->SetInstallerEnvironment(environment, false);
    for (const char* option : {"--list-products", "--list-components"}) {
        const ProcessResult listed = RunInTerminal(machine->InstallerProgram(), {QLatin1String(option)});
        // The option goes into the failure text, as the same checks run once for each of the two
        // listings.
        const std::string shown = std::string(option) + "\n" + listed.standardOutput.toStdString();
        EXPECT_EQ(listed.exitCode, 0) << shown;
        // The newline in front ties the id to the start of a line below the heading. It fits both
        // listings, because the component ids begin with the product's id.
        EXPECT_TRUE(listed.standardOutput.contains("\nbramo.sample")) << shown;
        EXPECT_FALSE(listed.standardOutput.contains("Press Enter")) << shown;
    }
}

TEST_F(ServiceModeTest, TheComponentsOfTheOnlyProductAreListedWithoutAnId)
{
    const ProcessResult listed = machine->Installer({QStringLiteral("--list-components")});
    EXPECT_EQ(listed.exitCode, 0) << listed.standardOutput.toStdString();
    const QStringList lines = Lines(listed);
    ASSERT_GE(lines.size(), 3) << listed.standardOutput.toStdString();
    // Only the start and the end of the heading are checked, since the width of the ID column
    // depends on the longest component id.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ID ")) &&
                lines[0].contains(QStringLiteral(" Version Installed Name")));
    EXPECT_EQ(lines[1], QString(lines[0].size(), QLatin1Char('=')));
    QStringList rows;
    for (const QString& line : lines.mid(2)) {
        // Runs of padding shrink to one space, so a row can be compared without knowing the column
        // widths.
        rows.append(line.simplified());
    }
    // The visible components, each with its installed flag; the tool the documentation requires is hidden.
    EXPECT_TRUE(rows.contains(QStringLiteral("bramo.sample.hello.docs 1.0 true Hello documentation")))
        << listed.standardOutput.toStdString();
    // The space at the end matters: without it the filter would also match
    // "bramo.sample.hello.docs", which is meant to be listed.
    EXPECT_FALSE(rows.filter(QStringLiteral("bramo.sample.hello ")).size() > 0);

    // Asking for a product that is not installed is an error with code 1, unlike the 3 that a run
    // ends with when it needs the user to choose a product.
    const ProcessResult unknown = machine->Installer(
        {QStringLiteral("--list-components"), QStringLiteral("--product-id"), QStringLiteral("bramo.none"),
         QStringLiteral("--product-ver"), QStringLiteral("1.0")});
    EXPECT_EQ(unknown.exitCode, 1);
}

// Last: it adds a second product to the shared machine.
TEST_F(ServiceModeTest, WithTwoInstalledProductsAndNoIdTheProductsAreListedAndTheRunEndsWithThree)
{
    // Earlier tests rely on a single product, for the table of three lines and for listing
    // components without an id. GoogleTest runs a suite's tests in the order they are defined
    // unless told to shuffle, so a new test that needs one product belongs above this one.
    const ProcessResult other = machine->InstallOtherProduct();
    ASSERT_EQ(other.exitCode, 0) << other.standardOutput.toStdString() << other.standardError.toStdString();

    const ProcessResult listed = machine->Installer({QStringLiteral("--list-components")});
    EXPECT_EQ(listed.exitCode, 3);
    const QStringList lines = Lines(listed);
    // Five lines are the request for an id, the heading, the line under it and two rows, which
    // puts the products at indexes 3 and 4.
    ASSERT_EQ(lines.size(), 5) << listed.standardOutput.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Several products are installed. Name one with --product-id:"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ID           Version Name")));
    // The id is the text before the first space. Sorting the pair keeps the test independent of
    // the order in which the products are listed.
    QStringList ids{lines[3].section(QLatin1Char(' '), 0, 0), lines[4].section(QLatin1Char(' '), 0, 0)};
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"bramo.other", "bramo.sample"}));
}

} // namespace
} // namespace BramoInstaller::TestSupport
