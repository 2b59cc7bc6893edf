#include "core/metavariables/CustomSearcher.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/CertificateStore.h"
#include "core/utils/FileChecksum.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestPayload.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::MetaVariables;
using TestSupport::LogCapture;

namespace {

class CustomSearcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(payloadDir.isValid());
        environment->SetValue("Payload", payloadDir.path());
        environment->SetValue("Marker", payloadDir.filePath("ran"));
    }

    // An executable script in the payload folder, listed with its checksum unless told otherwise.
    QString AddScript(const QString& name, const QString& body, bool listed = true)
    {
        const QString path = payloadDir.filePath(name);
        TestSupport::WriteFile(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (listed) {
            List(name);
        }
        return path;
    }

    void List(const QString& name)
    {
        const QString hash =
            Core::Utils::CalculateFileHash(payloadDir.filePath(name), QCryptographicHash::Sha256);
        payloads.append(TestSupport::MakePayload(
            name, {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, hash)}));
    }

    QString AddProbeLibrary()
    {
        const QString path = payloadDir.filePath("libprobe.so");
        EXPECT_TRUE(QFile::copy(QStringLiteral(CUSTOM_SEARCHER_PROBE), path));
        List("libprobe.so");
        return path;
    }

    QHash<QString, QVariant> Run(const QStringList& ids, const QString& fileName, const QString& function,
                                 const QStringList& parameters, const QString& format, const QString& asked)
    {
        CustomSearcher searcher(environment.get(), ids, fileName, function, parameters, format, {}, payloads);
        return searcher.Execute(asked);
    }

    bool Ran() const { return QFileInfo::exists(payloadDir.filePath("ran")); }

    QTemporaryDir payloadDir;
    QList<DataModel::Payload> payloads;
    std::shared_ptr<MetaVariablesManager> environment = std::make_shared<MetaVariablesManager>();
};

TEST_F(CustomSearcherTest, AnExecutablePrintingIniLinesGivesTypedDeclaredValues)
{
    AddScript("probe",
              "printf 'Version='; sleep 0.2; printf '12\\nName=%s\\nUnknown=1\\nFlag=true\\n' \"$1\"");
    LogCapture log;
    const auto values =
        Run({"Version", "Name", "Flag"}, "[Payload]/probe", "", {"[Marker]-tool"}, "", "Version");
    EXPECT_EQ(values.value("Version"), QVariant(12));
    EXPECT_EQ(values.value("Name"), QVariant(payloadDir.filePath("ran") + "-tool"));
    EXPECT_EQ(values.value("Flag"), QVariant(true));
    EXPECT_FALSE(values.contains("Unknown"));
    EXPECT_TRUE(log.Contains("<MetaVariablesManager> Skipping parsed var 'Unknown=1' as unsupported"));
}

TEST_F(CustomSearcherTest, JsonAndXmlOutputsAreReadByTheirFormats)
{
    AddScript("json", R"(echo '{"Version": 12, "Installed": true, "Path": "/opt/app", "Gone": null}')");
    AddScript("xml", R"(echo '<variables><variable name="Version" value="12" type="numeric"/>'
echo '<variable name="Installed" value="true" type="bool"/><variable name="Path" value="/opt/app"/></variables>')");
    for (const char* format : {"json", "xml"}) {
        const auto values = Run({"Version", "Installed", "Path", "Gone"}, "[Payload]/" + QString(format), "",
                                {}, QString::fromLatin1(format), "Version");
        const QHash<QString, QVariant> expected{{"Version", 12}, {"Installed", true}, {"Path", "/opt/app"}};
        EXPECT_EQ(values, expected) << format;
    }
}

TEST_F(CustomSearcherTest, MalformedJsonIsTheSearchersFailureAndNeverThrows)
{
    const struct
    {
        const char* output;
        const char* warning;
    } cases[] = {
        {"[1, 2]", "<MetaVariablesManager> Error while parsing json: 'JSON value"},
        {R"({"Version": 1.5})", "is not int"},
        {R"({"Version": 4294967296})", "is not int"},
        {R"({"Version": )", "<MetaVariablesManager> Error while parsing json: '"},
    };
    int index = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("json%1").arg(index++);
        AddScript(name, QStringLiteral("echo '%1'").arg(c.output));
        LogCapture log;
        QHash<QString, QVariant> values;
        EXPECT_NO_THROW(values = Run({"Version"}, "[Payload]/" + name, "", {}, "json", "Version"))
            << c.output;
        EXPECT_TRUE(values.isEmpty()) << c.output;
        EXPECT_TRUE(log.Contains(QString::fromLatin1(c.warning))) << log.Messages().join('\n').toStdString();
    }
}

TEST_F(CustomSearcherTest, OnlyAListedPayloadWithAMatchingChecksumRuns)
{
    const QString touch = "touch \"$1\"; echo Version=1";
    AddScript("unlisted", touch, false);
    AddScript("changed", touch);
    TestSupport::WriteFile(payloadDir.filePath("changed"), "#!/bin/sh\ntouch \"$1\"; echo Version=2\n");
    for (const char* name : {"unlisted", "changed"}) {
        LogCapture log;
        EXPECT_TRUE(
            Run({"Version"}, "[Payload]/" + QString(name), "", {"[Marker]"}, "", "Version").isEmpty());
        EXPECT_TRUE(
            log.Contains("Failed to validate integrity of binary file required for execution of custom "
                         "searcher, checksum is incorrect or file is missing."));
        EXPECT_FALSE(Ran()) << name;
    }
}

TEST_F(CustomSearcherTest, FailuresBeforeAndAfterTheRunAnswerNothing)
{
    AddScript("failing", "echo Version=1; echo trouble >&2; exit 3");
    AddScript("runs", "touch \"$1\"; echo Version=1");
    const QString failing = payloadDir.filePath("failing");
    const struct
    {
        QString fileName;
        QString asked;
        QString format;
        QString message;
    } cases[] = {
        {"[Payload]/failing", "Version", "",
         QStringLiteral("<MetaVariablesManager> Process with command '%1 %2' returned exit code 3")
             .arg(failing, payloadDir.filePath("ran"))},
        {"[Payload]/failing", "Version", "", "<MetaVariablesManager> Error reading output: 'trouble"},
        {"[Payload]/runs", "Other", "",
         "<MetaVariablesManager> Var 'Other' is not supported by this "
         "'CustomSearcher' searcher"},
        {"[Nowhere]/runs", "Version", "",
         "<MetaVariablesManager> customFileName '[Nowhere]/runs' is not resolved."},
        {"[Payload]/absent", "Version", "",
         QStringLiteral("<MetaVariablesManager> file '%1' does not exist")
             .arg(payloadDir.filePath("absent"))},
        {"[Payload]/runs", "Version", "JSON", "<MetaVariablesManager> Cannot parse 'JSON' output format"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_TRUE(Run({"Version"}, c.fileName, "", {"[Marker]"}, c.format, c.asked).isEmpty())
            << c.message.toStdString();
        EXPECT_TRUE(log.Contains(c.message)) << log.Messages().join('\n').toStdString();
    }
    QFile::remove(payloadDir.filePath("ran"));
    Run({"Version"}, "[Payload]/runs", "", {"[Marker]"}, "", "Other");
    EXPECT_FALSE(Ran()) << "an undeclared name runs nothing";
}

TEST_F(CustomSearcherTest, AnExecutablePastTheTimeLimitAnswersNothing)
{
    const QString path = AddScript("slow", "sleep 45; echo Version=1");
    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(Run({"Version"}, "[Payload]/slow", "", {"a", "b"}, "", "Version").isEmpty());
    EXPECT_LT(timer.elapsed(), 40000);
    EXPECT_TRUE(log.Contains(
        QStringLiteral("<MetaVariablesManager> Process with command '%1 a b' has not finished in 30 seconds")
            .arg(path)));
}

TEST_F(CustomSearcherTest, AnExecutableRunsAfterTheRecordsCertificatesAreImported)
{
    TestSupport::TempSystemRoot root;
    root.Environment().Set("BRAMO_ROLE", "admin");
    TestSupport::TestCertificateAuthority authority(root.Path("ca"));
    ASSERT_TRUE(authority.GetError().isEmpty()) << authority.GetError().toStdString();
    ASSERT_TRUE(QFile::copy(authority.RootCertificatePath(), payloadDir.filePath("root.pem")));
    List("root.pem");
    const QString store =
        Platform::CertificateStore::StoreDirectory(Platform::CertificateStore::Scope::Machine, "root");
    AddScript("probe", QStringLiteral("ls '%1' | grep -c pem | sed 's/^/Stored=/'").arg(store));

    CustomSearcher searcher(environment.get(), {"Stored"}, "[Payload]/probe", "", {}, "",
                            {"[Payload]/root.pem"}, payloads);
    LogCapture log;
    EXPECT_EQ(searcher.Execute("Stored").value("Stored"), QVariant(1))
        << log.Messages().join('\n').toStdString();
}

TEST_F(CustomSearcherTest, ALibraryFunctionAnswersAndMayAskOnceForMoreRoom)
{
    AddProbeLibrary();
    const auto ini =
        Run({"Version", "Name"}, "[Payload]/libprobe.so", "ProbeIni", {"Tool", "[Marker]"}, "", "Name");
    EXPECT_EQ(ini,
              (QHash<QString, QVariant>{{"Version", 12}, {"Name", "Tool " + payloadDir.filePath("ran")}}));

    const auto grown = Run({"First", "Second"}, "[Payload]/libprobe.so", "ProbeGrow", {}, "ini", "First");
    EXPECT_EQ(grown.value("First"), QVariant(2048));
    EXPECT_EQ(grown.value("Second"), QVariant(5000));

    const struct
    {
        QString function;
        QString message;
    } failures[] = {
        {"ProbeFail", "<MetaVariablesManager> Function 'ProbeFail' returned code 7"},
        {"NoSuchFunction", "<MetaVariablesManager> Cannot get address of function 'NoSuchFunction'"},
    };
    for (const auto& f : failures) {
        LogCapture log;
        EXPECT_TRUE(Run({"Version"}, "[Payload]/libprobe.so", f.function, {}, "", "Version").isEmpty());
        EXPECT_TRUE(log.Contains(f.message)) << log.Messages().join('\n').toStdString();
    }
}

TEST_F(CustomSearcherTest, ALibraryIsVerifiedBeforeItIsLoaded)
{
    const QString path = payloadDir.filePath("libprobe.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(CUSTOM_SEARCHER_PROBE), path));
    payloads.append(TestSupport::MakePayload(
        "libprobe.so", {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, QString(64, '0'))}));
    LogCapture log;
    EXPECT_TRUE(Run({"Version"}, "[Payload]/libprobe.so", "ProbeIni", {}, "", "Version").isEmpty());
    EXPECT_TRUE(log.Contains("Failed to validate integrity of binary file"));
    EXPECT_FALSE(log.Contains("Cannot load dynamic library"));
}

TEST_F(CustomSearcherTest, AFileThatIsNeitherProgramNorLibraryIsRefused)
{
    TestSupport::WriteFile(payloadDir.filePath("data.txt"), "Version=1\n");
    List("data.txt");
    LogCapture log;
    EXPECT_TRUE(Run({"Version"}, "[Payload]/data.txt", "", {}, "", "Version").isEmpty());
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<MetaVariablesManager> Cannot use this 'CustomSearcher' searcher for "
                                    "file '%1'")
                         .arg(payloadDir.filePath("data.txt"))));
}

} // namespace
