// The licence answer of the shipped installer's silent runs, as real child processes over a machine on which
// the main job installed the sample: a modify without "--eula accept" changes nothing and ends with 3, the
// modes that bring no new terms run without it.

#include "tests/installer/frontend/InstalledSampleTest.h"

#include <QDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Checked in both directions: a refused modify must print it and a repair must not.
const QString Refusal = QStringLiteral("The end-user license agreement has not been accepted.");

class SilentLicenceTest : public InstalledSampleTest
{
protected:
    // Lists the names directly inside the product's folder, sorted, so that two calls can be
    // compared as plain lists.
    static QStringList Installed()
    {
        return QDir(machine->Path(QStringLiteral("opt/bramo-sample")))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The component list leaves the documentation out, so the modify asks for a real change and an
    // unchanged folder means something. The licence arguments come last and may be empty.
    static ProcessResult Run(const QString& action, const QStringList& licence)
    {
        return machine->Installer(QStringList{QStringLiteral("--silent"), QStringLiteral("--action"), action,
                                              QStringLiteral("--product-id"), QStringLiteral("bramo.sample"),
                                              QStringLiteral("--product-lang"), QStringLiteral("en-us"),
                                              QStringLiteral("--components"),
                                              QStringLiteral("default:-bramo.sample.hello.docs")} +
                                  licence);
    }
};

TEST_F(SilentLicenceTest, AModifyWithoutAcceptedLicenceEndsWithThreeAndChangesNothing)
{
    const QStringList before = Installed();
    // If the folder were missing, both listings would be empty and the comparison after the run
    // would hold without proving anything.
    ASSERT_FALSE(before.isEmpty());
    const QStringList withoutAnswer;
    const QStringList declined{QStringLiteral("--eula"), QStringLiteral("decline")};
    // Giving no answer and declining must end alike; neither may count as consent.
    for (const QStringList& licence : {withoutAnswer, declined}) {
        SCOPED_TRACE(licence.join(QLatin1Char(' ')).toStdString());
        const ProcessResult refused = Run(QStringLiteral("modify"), licence);
        EXPECT_EQ(refused.exitCode, 3) << refused.standardOutput.toStdString();
        EXPECT_TRUE(QString::fromUtf8(refused.standardOutput).contains(Refusal));
        // The absence of this log line shows that the run stopped before it loaded the installer
        // cache, not merely that it changed no files.
        EXPECT_FALSE(machine->LatestLog().contains(QStringLiteral("Load installer cache")));
        EXPECT_EQ(Installed(), before);
    }
}

TEST_F(SilentLicenceTest, ARepairRunsWithoutALicenceAnswer)
{
    // Run is not used here because it would add a component list, which this repair is started
    // without.
    const ProcessResult repaired =
        machine->Installer({QStringLiteral("--silent"), QStringLiteral("--action"), QStringLiteral("repair"),
                            QStringLiteral("--product-id"), QStringLiteral("bramo.sample"),
                            QStringLiteral("--product-lang"), QStringLiteral("en-us")});
    EXPECT_EQ(repaired.exitCode, 0) << repaired.standardOutput.toStdString();
    EXPECT_FALSE(QString::fromUtf8(repaired.standardOutput).contains(Refusal));
}

} // namespace
} // namespace BramoInstaller::TestSupport
