/*
 * Runs a package that carries Visual Studio and Eclipse extensions on a MervikMachine and checks
 * which IDE actions the run records in a session file. Both tests build a StepPackage from the
 * same Integration text and name a session in the run's arguments. After the run they read that
 * session's JSON file, and Summary reduces its action arrays to short strings that are compared in
 * order. The first test varies the properties of an install, the second removes an installed
 * package.
 */
#include "tests/support/MervikMachine.h"
#include "tests/support/StepPackage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVersionNumber>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

// Visual Studio 2019 and 2022 with three extensions (one with a superseded predecessor, one only for 2017,
// one whose condition is false) and one Eclipse plug-in.
const QString Integration = QStringLiteral(R"json("ideIntegration": {
    "visualStudio": {"supportedVersion": ["2019", "2022"], "vsixPackages": [
        {"id": "Bramo.Vsix", "version": "2.0", "fileName": "[Payload]/tool.vsix", "vsVersion": ["2019", "2022"],
         "deprecatedPackages": [{"id": "Bramo.OldVsix", "version": "[1.0,2.0)"}]},
        {"id": "Bramo.Only2017", "version": "1.0", "fileName": "old.vsix", "vsVersion": ["2017"]},
        {"id": "Bramo.Skipped", "version": "1.0", "fileName": "skipped.vsix", "vsVersion": ["2022"],
         "installCondition": {"expression": "[RUN_IT] == 'yes'"}}]},
    "eclipse": {"eclipsePackages": [
        {"id": "org.bramo.tools", "version": "3.1.0", "fileName": "[Payload]/repo.zip"}]}})json");

// "<id> <version range or version> <Visual Studio years>" per recorded action.
QStringList Summary(const QJsonArray& actions)
{
    // An action with a fileName reads "id file years", one without it "id years". Eclipse actions
    // have no years, and trimmed() drops the blank this leaves. A missing JSON array converts to
    // an empty one, so an absent section and an empty list give the same result.
    QStringList lines;
    for (const QJsonValue& value : actions) {
        const QJsonObject action = value.toObject();
        QStringList years;
        for (const QJsonValue& year : action.value(QStringLiteral("vsVersion")).toArray()) {
            // Just the major part counts: "2022" and "2022.1" both give 2022, and text that does
            // not begin with a number gives 0.
            years.append(QString::number(QVersionNumber::fromString(year.toString()).majorVersion()));
        }
        QString line = action.value(QStringLiteral("id")).toString();
        if (action.contains(QStringLiteral("fileName"))) {
            line += QLatin1Char(' ') + action.value(QStringLiteral("fileName")).toString();
        }
        lines.append((line + QLatin1Char(' ') + years.join(QLatin1Char(','))).trimmed());
    }
    return lines;
}

// One install run and what its session and log must hold. In the two install lists %1 stands for
// the package folder, which is known once the loop has built the package; vsRemove is compared as
// written. An empty eclipsePath also means that no Eclipse removal is expected.
struct IntegrationCase
{
    const char* name;
    QStringList properties;
    QStringList vsInstall;
    QStringList vsRemove;
    QString eclipsePath;
    QStringList eclipseInstall;
    QStringList expectedLog;
};

TEST(IDEIntegrationStepTest, TheInstallerVariablesChooseWhatTheSessionRecords)
{
    // In the first case 2019 is switched off with 0, so Bramo.Vsix, which serves 2019 and 2022, is
    // recorded for 2022 alone. The removal of its predecessor comes first, then that of Bramo.Vsix
    // itself. Bramo.Only2017 serves no selected year and is in neither list. In the second case
    // "true" selects nothing, since the value has to be 1.
    const QList<IntegrationCase> cases{
        {"Visual Studio 2022 selected",
         {QStringLiteral("NEED_VS2022_INTEGRATION=1"), QStringLiteral("NEED_VS2019_INTEGRATION=0")},
         {QStringLiteral("Bramo.Vsix %1/tool.vsix 2022")},
         {QStringLiteral("Bramo.OldVsix 2022"), QStringLiteral("Bramo.Vsix 2022")},
         QString(),
         {},
         {QStringLiteral(
              "<IDEIntegration><VisualStudio>: VSIX package Bramo.Skipped is skipped because of false "
              "installation condition"),
          QStringLiteral("Step InstallIDEIntegration is skipped for Eclipse IDE since EclipsePath variable "
                         "is not set")}},
        {"a value other than 1",
         {QStringLiteral("NEED_VS2022_INTEGRATION=true")},
         {},
         {},
         QString(),
         {},
         {QStringLiteral("Step InstallIDEIntegration is skipped for Visual Studio IDE since no "
                         "NEED_VSXXXX_INTEGRATION variable is set")}},
        {"Eclipse given",
         {QStringLiteral("EclipsePath=/opt/eclipse/eclipse")},
         {},
         {},
         QStringLiteral("/opt/eclipse/eclipse"),
         {QStringLiteral("org.bramo.tools %1/repo.zip")},
         {QStringLiteral("Step InstallIDEIntegration is skipped for Visual Studio IDE since no "
                         "NEED_VSXXXX_INTEGRATION variable is set")}},
    };
    for (const IntegrationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine per case lets the package folder, the package id and the session name s1
        // be used again.
        MervikMachine mervik;
        ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
        const StepPackage package(mervik, mervik.Machine().Path(QStringLiteral("pkg")),
                                  QStringLiteral("bramo.pkg"), Integration);
        PackageRunOptions options;
        // RUN_IT=no makes the condition [RUN_IT] == 'yes' false, so Bramo.Skipped stays out of
        // both lists even where 2022 is selected.
        options.extraArguments = SessionArguments(mervik, QStringLiteral("s1")) +
                                 QStringList{QStringLiteral("--property"), QStringLiteral("RUN_IT=no")};
        for (const QString& property : c.properties) {
            options.extraArguments += QStringList{QStringLiteral("--property"), property};
        }
        const ProcessResult result =
            mervik.RunPackage(QStringLiteral("install"), package.ManifestPath(), options);
        ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        const QString log = mervik.LatestLog();
        for (const QString& line : c.expectedLog) {
            EXPECT_TRUE(log.contains(line)) << line.toStdString();
        }
        const QJsonObject session = ReadJsonFile(SessionFile(mervik, QStringLiteral("s1")));
        const QJsonObject visualStudio = session.value(QStringLiteral("visualStudio")).toObject();
        const QJsonObject eclipse = session.value(QStringLiteral("eclipse")).toObject();
        QStringList vsInstall;
        for (const QString& line : c.vsInstall) {
            vsInstall.append(line.arg(package.Folder()));
        }
        QStringList eclipseInstall;
        for (const QString& line : c.eclipseInstall) {
            eclipseInstall.append(line.arg(package.Folder()));
        }
        EXPECT_EQ(Summary(visualStudio.value(QStringLiteral("install")).toArray()), vsInstall);
        EXPECT_EQ(Summary(visualStudio.value(QStringLiteral("remove")).toArray()), c.vsRemove);
        EXPECT_EQ(eclipse.value(QStringLiteral("path")).toString(), c.eclipsePath);
        EXPECT_EQ(Summary(eclipse.value(QStringLiteral("install")).toArray()), eclipseInstall);
        // Installing the Eclipse plug-in also records a removal of the same id, without a file
        // name.
        EXPECT_EQ(Summary(eclipse.value(QStringLiteral("remove")).toArray()),
                  c.eclipsePath.isEmpty() ? QStringList() : QStringList{QStringLiteral("org.bramo.tools")});
    }
}

TEST(IDEIntegrationStepTest, RemovalTakesExtensionsOutOfEveryVersionTheyServe)
{
    MervikMachine mervik;
    ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString();
    const StepPackage package(mervik, mervik.Machine().Path(QStringLiteral("pkg")),
                              QStringLiteral("bramo.pkg"), Integration);
    // This run names no session, so s2 holds the actions of the removal alone.
    ASSERT_EQ(mervik.RunPackage(QStringLiteral("install"), package.ManifestPath()).exitCode, 0);
    PackageRunOptions options;
    options.extraArguments = SessionArguments(mervik, QStringLiteral("s2"));
    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), package.ManifestPath(), options);
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QJsonObject visualStudio = ReadJsonFile(SessionFile(mervik, QStringLiteral("s2")))
                                         .value(QStringLiteral("visualStudio"))
                                         .toObject();
    EXPECT_TRUE(visualStudio.value(QStringLiteral("install")).toArray().isEmpty());
    // The removal gets no NEED_VS variable and is not narrowed by one. Bramo.Only2017 is listed
    // although 2017 is no supportedVersion, and Bramo.Skipped although RUN_IT has no value here.
    EXPECT_EQ(Summary(visualStudio.value(QStringLiteral("remove")).toArray()),
              (QStringList{QStringLiteral("Bramo.Vsix 2019,2022"), QStringLiteral("Bramo.Only2017 2017"),
                           QStringLiteral("Bramo.Skipped 2022")}));
}

} // namespace
} // namespace BramoInstaller::TestSupport
