// Mervik's engine takes the Windows Installer stack and the condition evaluator from libraries beside it
// (libPelkoMsi.so, libPelkoConditions.so), loaded when a run first needs them: a run that needs neither
// starts without them, one that needs one loads it and works as before, and one whose library is missing
// ends with the library named in its log instead of a crash. Nor does the engine itself pull in Qt Network:
// no Mervik run downloads.
#include "tests/packagemanager/installunits/UnitPackage.h"
#include "tests/support/MervikPackage.h"
#include "tests/support/MsiBuilder.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

const QString MsiLibrary = QStringLiteral("libPelkoMsi.so");
const QString ConditionsLibrary = QStringLiteral("libPelkoConditions.so");

class EngineLibrariesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(mervik.IsReady()) << mervik.GetError().toStdString(); }

    QString LibraryPath(const QString& name) const
    {
        return mervik.ProgramFolder() + QLatin1Char('/') + name;
    }

    void RemoveLibrary(const QString& name) { ASSERT_TRUE(QFile::remove(LibraryPath(name))); }

    QString MsiPackageManifest()
    {
        const QString folder = mervik.Machine().Path(QStringLiteral("packages/tool"));
        MsiTestProduct product;
        product.productCode = QStringLiteral("{7B2D3E4F-7777-4A2B-9C3D-0123456789AB}");
        product.upgradeCode = QStringLiteral("{1F0E0D0C-7777-4B3A-8D9E-BA9876543210}");
        product.components = {
            {QStringLiteral("{22222222-7777-4BBB-8CCC-000000000001}"), QStringLiteral("tool.txt")}};
        if (BuildMsi(folder, QStringLiteral("tool.msi"), product).isEmpty()) {
            return QString();
        }
        return WriteUnitManifest(mervik, folder, QStringLiteral("bramo.tool"), QStringLiteral("msi"),
                                 QStringLiteral(R"("payloads": [%1],
                "msiInfo": {"productCode": "%2", "upgradeCode": "%3"},
                "msiInstallProperties": {"INSTALLDIR": "[InstallDir]"})")
                                     .arg(PayloadJson(folder, QStringLiteral("tool.msi"), false),
                                          product.productCode, product.upgradeCode));
    }

    // A zip package whose detect condition says it is not installed yet.
    QString ConditionPackageManifest()
    {
        MervikPackage package;
        package.members = QStringLiteral(R"("detectCondition": {"expression": "[Present] == 'yes'"})");
        return WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    }

    MervikMachine mervik;
};

TEST_F(EngineLibrariesTest, ARunThatNeedsNeitherLibraryStartsWithout)
{
    RemoveLibrary(MsiLibrary);
    RemoveLibrary(ConditionsLibrary);
    MervikPackage package;
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    ASSERT_FALSE(manifest.isEmpty());

    // Removing a package that was never installed.
    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);

    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_FALSE(mervik.LatestLog().contains(QStringLiteral("Loaded the library")))
        << mervik.LatestLog().toStdString();
}

TEST_F(EngineLibrariesTest, AnIdleRunLoadsNoNetworkWindowsInstallerOrQmlLibrary)
{
    MervikPackage package;
    const QString manifest = WriteMervikPackage(mervik, QStringLiteral("pkg"), package);
    ASSERT_FALSE(manifest.isEmpty());
    // The dynamic loader names every library it initialises.
    ScopedEnvironment environment;
    environment.Set("LD_DEBUG", "libs");

    const ProcessResult result = mervik.RunPackage(QStringLiteral("remove"), manifest);

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString loaded = QString::fromLocal8Bit(result.standardError);
    ASSERT_TRUE(loaded.contains(QStringLiteral("calling init:")) &&
                loaded.contains(QStringLiteral("libPelko.so")))
        << "the loader's report is missing";
    for (const QString& library :
         {QStringLiteral("libQt6Network"), QStringLiteral("libQt6Qml"), QStringLiteral("libmsi"),
          QStringLiteral("libgio"), MsiLibrary, ConditionsLibrary}) {
        EXPECT_FALSE(loaded.contains(library)) << library.toStdString();
    }
}

TEST_F(EngineLibrariesTest, AnMsiUnitLoadsTheWindowsInstallerLibraryAndInstalls)
{
    const QString manifest = MsiPackageManifest();
    ASSERT_FALSE(manifest.isEmpty());

    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest);

    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Loaded the library %1").arg(LibraryPath(MsiLibrary))))
        << log.toStdString();
    EXPECT_FALSE(log.contains(ConditionsLibrary)) << "a run without a condition loads no evaluator";
    EXPECT_EQ(ReadLines(mervik.Machine().Path(QStringLiteral("opt/pkg/tool.txt"))), QStringList{"tool.txt"});
    EXPECT_EQ(mervik.Owners(), QStringList{"bramo.tool|prod"});
}

TEST_F(EngineLibrariesTest, AConditionLoadsTheEvaluatorAndIsEvaluated)
{
    const QString manifest = ConditionPackageManifest();
    ASSERT_FALSE(manifest.isEmpty());
    PackageRunOptions options;
    options.extraArguments << QStringLiteral("--property") << QStringLiteral("Present=yes");

    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest, options);

    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Loaded the library %1").arg(LibraryPath(ConditionsLibrary))))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("<Expression> Result of compilation is \" true \"")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(MsiLibrary)) << "a run without a package database loads no Windows Installer";
}

struct MissingLibrary
{
    const char* library;
    bool msiPackage;
    int exitCode;
    /// What the run logs about the work it could not do.
    const char* consequence;
};

class MissingEngineLibrary : public EngineLibrariesTest, public ::testing::WithParamInterface<MissingLibrary>
{
};

TEST_P(MissingEngineLibrary, IsNamedInTheLogAndTheRunEndsWithItsExitCode)
{
    const MissingLibrary& row = GetParam();
    const QString library = QString::fromLatin1(row.library);
    RemoveLibrary(library);
    const QString manifest = row.msiPackage ? MsiPackageManifest() : ConditionPackageManifest();
    ASSERT_FALSE(manifest.isEmpty());
    PackageRunOptions options;
    options.extraArguments << QStringLiteral("--property") << QStringLiteral("Present=yes");

    const ProcessResult result = mervik.RunPackage(QStringLiteral("install"), manifest, options);

    EXPECT_EQ(result.exitCode, row.exitCode) << result.standardError.toStdString();
    const QString log = mervik.LatestLog();
    EXPECT_TRUE(log.contains(QStringLiteral("The library %1 cannot be loaded: ").arg(LibraryPath(library))))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8(row.consequence))) << row.consequence;
}

INSTANTIATE_TEST_SUITE_P(EngineLibraries, MissingEngineLibrary,
                         ::testing::Values(MissingLibrary{"libPelkoMsi.so", true, 1, ""},
                                           MissingLibrary{"libPelkoConditions.so", false, 0,
                                                          "<ExpressionQJS>: exception caught: The library "}),
                         [](const ::testing::TestParamInfo<MissingLibrary>& info) {
                             return std::string(info.param.msiPackage ? "WindowsInstaller" : "Conditions");
                         });

} // namespace
} // namespace BramoInstaller::TestSupport
