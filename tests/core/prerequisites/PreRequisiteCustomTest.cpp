#include "core/prerequisites/PreRequisiteCustom.h"
#include "core/manifest/reader/CustomPreRequisiteReader.h"
#include "core/manifest/reader/PreRequisiteMessageReader.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/utils/FileChecksum.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestPayload.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

using namespace BramoInstaller;
using Core::InstallMode;
using DataModel::PreRequisiteSequence;
using DataModel::PreRequisiteType;
using PreRequisiteManager::PreRequisiteCustom;
using PreRequisiteManager::PreRequisiteResult;

namespace {

const char* const threeIds =
    R"j("ids": [{"id": "idA", "type": "critical"}, {"id": "idB", "type": "warning-retry"},
                                        {"id": "idC", "type": "warning"}],
                                "executeAtMode": ["install", "repair"], "executeAtSequence": ["before-install"])j";

// The functions a package's library may export, in one C file built with gcc by the test.
const char* const librarySource = R"c(
#include <string.h>
static int calls;
int Calls(char* buffer, int* size, const char* arguments) { (void)arguments; return buffer[0] + *size - 65536 + calls; }
int Echo(char* buffer, int* size, const char* arguments) { ++calls; strncpy(buffer, arguments, *size - 1); return 0; }
int AskForMore(char* buffer, int* size, const char* arguments)
{
    (void)arguments;
    ++calls;
    if (*size < 100000) { *size = 100000; return 0; }
    memset(buffer, ' ', 99000);
    memcpy(buffer + 99000, "idC", 3);
    return 0;
}
int AskForTheSame(char* buffer, int* size, const char* arguments) { (void)arguments; ++calls; *size = 65536; strcpy(buffer, "idB"); return 0; }
int Unterminated(char* buffer, int* size, const char* arguments) { (void)arguments; memset(buffer, 'x', *size); return 0; }
int Failing(char* buffer, int* size, const char* arguments) { (void)buffer; (void)size; (void)arguments; return 7; }
)c";

class PreRequisiteCustomTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        manager->SetValue("Payload", dir.path());
    }

    QString WriteScript(const QString& name, const QByteArray& body)
    {
        const QString path = dir.filePath(name);
        TestSupport::WriteFile(path, "#!/bin/sh\n" + body + "\n");
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        payloads.append(Listed(name));
        return path;
    }

    QString BuildLibrary()
    {
        const QString source = dir.filePath("check.c");
        TestSupport::WriteFile(source, librarySource);
        const QString library = dir.filePath("libcheck.so");
        const TestSupport::ProcessResult built =
            TestSupport::RunProcess("gcc", {"-shared", "-fPIC", "-o", library, source});
        EXPECT_EQ(built.exitCode, 0) << built.standardError.toStdString();
        payloads.append(Listed("libcheck.so"));
        return library;
    }

    DataModel::Payload Listed(const QString& name) const
    {
        const QString digest = Core::Utils::CalculateFileHash(dir.filePath(name), QCryptographicHash::Sha256);
        return TestSupport::MakePayload(name,
                                        {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, digest)});
    }

    QHash<QString, PreRequisiteResult> Run(const QString& declaration, const QSet<QString>& skipIds = {},
                                           InstallMode mode = InstallMode::Install,
                                           const QMap<QString, DataModel::PreRequisiteMessage>& messages = {})
    {
        const DataModel::CustomPreRequisite record = TestSupport::ReadJsonText(
            "{" + declaration + ", " + threeIds + "}", &DataModel::DeserializeCustomPreRequisite);
        PreRequisiteCustom check(messages, record, payloads);
        return check.Execute(*manager, mode, PreRequisiteSequence::BeforeInstall, skipIds);
    }

    static QMap<QString, PreRequisiteType> Failed(const QHash<QString, PreRequisiteResult>& results)
    {
        QMap<QString, PreRequisiteType> failed;
        for (auto it = results.cbegin(); it != results.cend(); ++it) {
            EXPECT_FALSE(it.value().IsNull()) << it.key().toStdString();
            EXPECT_EQ(it.value().GetId(), it.key());
            failed.insert(it.key(), it.value().GetType());
        }
        return failed;
    }

    const QMap<QString, PreRequisiteType> allFailed{{"idA", PreRequisiteType::Critical},
                                                    {"idB", PreRequisiteType::WarningRetry},
                                                    {"idC", PreRequisiteType::Warning}};
    QTemporaryDir dir;
    std::shared_ptr<MetaVariables::MetaVariablesManager> manager =
        std::make_shared<MetaVariables::MetaVariablesManager>();
    QList<DataModel::Payload> payloads;
};

} // namespace

TEST_F(PreRequisiteCustomTest, AnExecutableFailsTheIdsItPrintsWithTheirOwnTypes)
{
    WriteScript("check.sh", "printf 'idA;idB'");
    TestSupport::LogCapture log;

    const auto results = Run(R"j("fileName": "[Payload]/check.sh")j");

    EXPECT_EQ(Failed(results), (QMap<QString, PreRequisiteType>{{"idA", PreRequisiteType::Critical},
                                                                {"idB", PreRequisiteType::WarningRetry}}));
    EXPECT_EQ(results["idA"].GetPreRequisiteTitle(), "[idA Title]");
    EXPECT_EQ(results["idA"].GetPreRequisiteDescription(), "[idA Description]");
    EXPECT_TRUE(log.Contains("Check for id = [idC] skipped"));
    EXPECT_TRUE(log.Contains("Check for id = [idA] failed"));
    EXPECT_TRUE(log.Contains("Process exited with exit code 0, and output:"));
}

TEST_F(PreRequisiteCustomTest, OutputIsSplitAtSemicolonsWithBlanksCountingAndCaseIgnored)
{
    const struct
    {
        const char* printed;
        QStringList failed;
    } cases[] = {{"idA ; idB", {}},
                 {"  IDA;idc\\n\\n  ", {"idA", "idC"}},
                 {"", {}},
                 {";;idB;", {"idB"}},
                 {"idAidB", {}}};
    int index = 0;
    for (const auto& c : cases) {
        const QString name = QString("answer%1.sh").arg(index++);
        WriteScript(name, QByteArray("printf '") + c.printed + "'");
        const auto results = Run(QString(R"j("fileName": "[Payload]/%1")j").arg(name));
        QStringList failed = Failed(results).keys();
        EXPECT_EQ(failed, c.failed) << c.printed;
    }
}

TEST_F(PreRequisiteCustomTest, AnExecutableThatCannotAnswerFailsEveryIdItWasToAnswer)
{
    const QString tampered = WriteScript("tampered.sh", "exit 0");
    TestSupport::WriteFile(tampered, "#!/bin/sh\nexit 0 # changed after packaging\n");
    const QString unlisted = dir.filePath("unlisted.sh");
    TestSupport::WriteFile(unlisted, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(unlisted, QFile::permissions(unlisted) | QFileDevice::ExeOwner);
    WriteScript("exit3.sh", "printf 'idA'; exit 3");
    WriteScript("crash.sh", "kill -SEGV $$");
    WriteScript("nointerpreter.sh", "");
    TestSupport::WriteFile(dir.filePath("nointerpreter.sh"), "#!/nonexistent/shell\n");
    payloads.last() = Listed("nointerpreter.sh");
    TestSupport::WriteFile(dir.filePath("plain.txt"), "not a program");
    payloads.append(Listed("plain.txt"));

    const struct
    {
        const char* declaration;
        const char* logged;
    } cases[] = {
        {R"j("fileName": "[Payload]/tampered.sh")j", "Failed to validate integrity of binary file required"},
        {R"j("fileName": "[Payload]/unlisted.sh")j", "Failed to validate integrity of binary file required"},
        {R"j("fileName": "[Payload]/exit3.sh")j", "Process exited with exit code 3, and output:"},
        {R"j("fileName": "[Payload]/crash.sh")j", "Process exited with exit code"},
        {R"j("fileName": "[Payload]/nointerpreter.sh")j", "Process exited with exit code"},
        {R"j("fileName": "[Payload]/plain.txt")j", "is neither a library with a function nor an executable"},
        {R"j("fileName": "[Payload]/missing.sh")j", "is neither a library with a function nor an executable"},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        EXPECT_EQ(Failed(Run(c.declaration)), allFailed) << c.declaration;
        EXPECT_TRUE(log.Contains(c.logged)) << c.declaration;
        EXPECT_TRUE(log.Contains("Custom preRequisite finished with unsuccessful exit code"))
            << c.declaration;
    }
}

TEST_F(PreRequisiteCustomTest, ALibraryBuiltByGccAnswersThroughItsFunction)
{
    BuildLibrary();
    const struct
    {
        const char* declaration;
        QStringList failed;
    } cases[] = {
        // The parameters reach the function joined with one blank; the blank then keeps idB from matching.
        {R"j("fileName": "[Payload]/libcheck.so", "function": "Echo", "parameters": ["idA;", "idB"])j",
         {"idA"}},
        {R"j("fileName": "[Payload]/libcheck.so", "function": "AskForMore")j", {"idC"}},
        {R"j("fileName": "[Payload]/libcheck.so", "function": "AskForTheSame")j", {"idB"}},
        {R"j("fileName": "[Payload]/libcheck.so", "function": "Unterminated")j", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Failed(Run(c.declaration)).keys(), c.failed) << c.declaration;
    }
    // Echo, AskForMore twice, AskForTheSame once: the function's own count, read through "Calls", which
    // answers 0 only when its buffer arrived zeroed and of the first size.
    TestSupport::LogCapture log;
    EXPECT_EQ(Failed(Run(R"j("fileName": "[Payload]/libcheck.so", "function": "Calls")j")), allFailed);
    EXPECT_TRUE(log.Contains("Custom preRequisite finished with unsuccessful exit code '4'."));
}

TEST_F(PreRequisiteCustomTest, ALibraryThatCannotAnswerFailsEveryId)
{
    const QString library = BuildLibrary();
    TestSupport::WriteFile(dir.filePath("libbroken.so"), "not an ELF file");
    payloads.append(Listed("libbroken.so"));
    const struct
    {
        const char* declaration;
        const char* logged;
    } cases[] = {
        {R"j("fileName": "[Payload]/libcheck.so", "function": "Failing")j",
         "Custom preRequisite finished with unsuccessful exit code '7'."},
        {R"j("fileName": "[Payload]/libcheck.so", "function": "Missing")j",
         "Failed to execute custom prerequisite Cannot get address of function 'Missing'"},
        {R"j("fileName": "[Payload]/libbroken.so", "function": "Echo")j",
         "Failed to execute custom prerequisite Cannot load dynamic library"},
        {R"j("fileName": "[Payload]/libabsent.so", "function": "Echo")j",
         "Failed to validate integrity of binary file required"},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        EXPECT_EQ(Failed(Run(c.declaration)), allFailed) << c.declaration;
        EXPECT_TRUE(log.Contains(c.logged)) << c.declaration;
    }
    // A new file under the old name: the loaded library keeps its own mapping of the old one.
    QFile::remove(library);
    TestSupport::WriteFile(library, "changed after packaging");
    EXPECT_EQ(Failed(Run(R"j("fileName": "[Payload]/libcheck.so", "function": "Echo")j")), allFailed);
}

TEST_F(PreRequisiteCustomTest, AnExpressionFailsTheFirstIdOrEveryIdWhenItCannotBeEvaluated)
{
    manager->SetValue("Flavour", "full");
    const struct
    {
        const char* expression;
        QMap<QString, PreRequisiteType> failed;
    } cases[] = {{"[Flavour] == 'full'", {{"idA", PreRequisiteType::Critical}}},
                 {"[Flavour] == 'lite'", {}},
                 {"[Flavour] ==", allFailed}};
    for (const auto& c : cases) {
        EXPECT_EQ(Failed(Run(QString(R"j("expression": "%1")j").arg(c.expression))), c.failed)
            << c.expression;
    }
}

TEST_F(PreRequisiteCustomTest, SkippedIdsAndOtherModesAreNotAnswered)
{
    WriteScript("all.sh", "printf 'idA;idB;idC'");
    const QString declaration = R"j("fileName": "[Payload]/all.sh")j";
    EXPECT_EQ(Failed(Run(declaration, {"idB"})).keys(), (QStringList{"idA", "idC"}));
    EXPECT_TRUE(Run(declaration, {"idA", "idB", "idC"}).isEmpty());
    EXPECT_TRUE(Run(declaration, {}, InstallMode::Remove).isEmpty());
    WriteScript("broken.sh", "exit 1");
    EXPECT_EQ(Failed(Run(R"j("fileName": "[Payload]/broken.sh")j", {"idC"})).keys(),
              (QStringList{"idA", "idB"}));
}

TEST_F(PreRequisiteCustomTest, TextsComeFromTheMessageOfTheModeAndConsole)
{
    WriteScript("a.sh", "printf 'idA'");
    const DataModel::PreRequisiteMessage message = TestSupport::ReadJsonText(
        R"j({"id": "idA", "localized": {"language": "en-us", "title": "Close [Tool]",
             "description": "general", "descriptionRepair": "repair", "consoleDescriptionRepair": "repair in [Tool]"}})j",
        &DataModel::DeserializePreRequisiteMessage);
    manager->SetValue("Tool", "the editor");
    const struct
    {
        bool console;
        InstallMode mode;
        const char* description;
    } cases[] = {{true, InstallMode::Repair, "repair in the editor"},
                 {false, InstallMode::Repair, "repair"},
                 {false, InstallMode::Install, "general"}};
    for (const auto& c : cases) {
        manager->SetValue("ConsoleMode", c.console);
        const auto results = Run(R"j("fileName": "[Payload]/a.sh")j", {}, c.mode, {{"idA", message}});
        ASSERT_TRUE(results.contains("idA"));
        EXPECT_EQ(results["idA"].GetPreRequisiteTitle(), "Close the editor");
        EXPECT_EQ(results["idA"].GetPreRequisiteDescription(), c.description);
    }
}
