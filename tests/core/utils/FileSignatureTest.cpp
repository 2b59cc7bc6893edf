/*
 * Verifies detached signature files, which lie beside the data file under the same name plus
 * ".sig". Two certificate authorities serve the whole suite, but each test gets a fresh system
 * root in which only one of them is installed, so the signer decides whether a correct signature
 * is accepted. The tests compare the result, the status bits that record how far the check got,
 * and the logged text. The last one requires that verifying bytes in memory behaves like verifying
 * the files.
 */
#include "core/utils/FileSignature.h"
#include "tests/support/AuthorityPair.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>
#include <utility>

using namespace BramoInstaller;
using namespace BramoInstaller::Core::Utils;
using TestSupport::TestCertificateAuthority;

namespace {

class FileSignatureTest : public ::testing::Test
{
protected:
    // gtest calls this once before the first test of the suite, so the tests share these
    // authorities and must not alter them.
    static void SetUpTestSuite()
    {
        authorities = new TestSupport::AuthorityPair();
        ASSERT_TRUE(authorities->IsValid()) << authorities->GetError().toStdString();
        // Both pointers refer to objects reached through the pair, so they are valid only until
        // the suite is torn down.
        trusted = &authorities->Trusted();
        untrusted = &authorities->Untrusted();
    }
    static void TearDownTestSuite()
    {
        delete authorities;
        authorities = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        // Only this authority's root goes into the trust folder; signatures by the other one
        // therefore fail on their certificate.
        ASSERT_TRUE(trusted->InstallRoot(root.TrustDirectory()));
        file = root.Path("cache/packagemanifest.json");
        TestSupport::WriteFile(file, "{\"manifestVersion\": \"1.0\"}\n");
    }

    static TestSupport::AuthorityPair* authorities;
    static TestCertificateAuthority* trusted;
    static TestCertificateAuthority* untrusted;

    TestSupport::TempSystemRoot root;
    QString file;
};

TestSupport::AuthorityPair* FileSignatureTest::authorities = nullptr;
TestCertificateAuthority* FileSignatureTest::trusted = nullptr;
TestCertificateAuthority* FileSignatureTest::untrusted = nullptr;

} // namespace

TEST(GetSignatureFilePathTest, AppendsSigExceptToNothing)
{
    EXPECT_EQ(GetSignatureFilePath("/opt/x/manifest.json"), QString("/opt/x/manifest.json.sig"));
    // An empty path stays empty. A bare ".sig" would look like a real file name.
    EXPECT_EQ(GetSignatureFilePath(QString()), QString());
}

TEST_F(FileSignatureTest, ValidSignatureLogsAndSetsEveryBit)
{
    ASSERT_TRUE(trusted->Sign(file, GetSignatureFilePath(file)));
    TestSupport::LogCapture log;
    // Starts at a value that no expected result uses, so a status that was never written is
    // noticed.
    int status = -1;
    EXPECT_TRUE(VerifyFileSignature(file, &status));
    // 0x3D is 0x01 + 0x04 + 0x08 + 0x10 + 0x20, the five flags named below; 0x02 is not among
    // them. The literal pins the numeric values, which a comparison by name alone would not.
    EXPECT_EQ(status, 0x3D);
    EXPECT_EQ(status, SignatureCheckRan | FileExists | SignatureFileExists | SignatureVerified |
                          SignatureCheckPassed);
    EXPECT_TRUE(log.Contains(QStringLiteral("Signature for '%1' is valid.").arg(file)))
        << log.Lines().join('\n').toStdString();
    EXPECT_TRUE(VerifyFileSignature(file)); // a null status is allowed
}

TEST_F(FileSignatureTest, MissingFilesGiveTheirMessagesAndBits)
{
    // The bits show where the check stopped. Without a data file only 0x01 is set, as the check
    // ran; with the data file but no signature file 0x04 is added, giving 0x05. An empty path is
    // treated like a missing file.
    const struct
    {
        const char* label;
        QString file;
        int status;
        QString message;
    } cases[] = {
        {"empty path", QString(), 0x01, "File '' does not exist."},
        {"no data file", root.Path("absent.json"), 0x01,
         QStringLiteral("File '%1' does not exist.").arg(root.Path("absent.json"))},
        {"no signature file", file, 0x05, QStringLiteral("Signature file '%1.sig' does not exist").arg(file)},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        int status = -1;
        EXPECT_FALSE(VerifyFileSignature(c.file, &status)) << c.label;
        EXPECT_EQ(status, c.status) << c.label;
        EXPECT_TRUE(log.Contains(c.message)) << c.label << ": " << log.Lines().join('\n').toStdString();
    }
}

TEST_F(FileSignatureTest, FailedVerificationsLogTheLibraryText)
{
    // The signature matches the file, but its signer's root is not installed in this test's trust
    // folder.
    ASSERT_TRUE(untrusted->Sign(file, GetSignatureFilePath(file)));
    TestSupport::LogCapture log;
    int status = -1;
    EXPECT_FALSE(VerifyFileSignature(file, &status));
    // 0x0D is the 0x05 from above plus 0x08 for the signature file that was found. The two upper
    // bits of a full success, 0x10 and 0x20, stay clear.
    EXPECT_EQ(status, 0x0D);
    // The text is matched exactly, including the two spaces after "failed". One arg call fills
    // both places marked %1 with the file's path.
    EXPECT_TRUE(
        log.Contains(QStringLiteral("Signature verification for file '%1' failed  with code 3. Details "
                                    "provided: '%1 has invalid hash. Signature certificate verification "
                                    "failed.'")
                         .arg(file)))
        << log.Lines().join('\n').toStdString();
}

TEST_F(FileSignatureTest, NotASignatureIsAWarning)
{
    // The signature file exists but holds no signature, which gives a message of its own instead
    // of the failure text with a code.
    TestSupport::WriteFile(GetSignatureFilePath(file), QByteArray::fromHex("300B06092A864886F70D010701"));
    TestSupport::LogCapture log;
    EXPECT_FALSE(VerifyFileSignature(file));
    EXPECT_TRUE(log.Contains(QStringLiteral("Invalid signature for file '%1'.").arg(file)))
        << log.Lines().join('\n').toStdString();
}

TEST_F(FileSignatureTest, BytesInMemoryGiveTheResultsAndMessagesOfTheFiles)
{
    const QString signature = GetSignatureFilePath(file);
    const QByteArray notSigned = QByteArray::fromHex("300B06092A864886F70D010701");
    // Yields empty bytes when the file cannot be opened.
    const auto bytesOf = [](const QString& path) {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    };
    // What one verification logs about the file, and its result.
    const auto outcome = [&](const std::function<bool()>& verify) {
        // Created inside the lambda, so each call collects the messages of its own verification
        // and none from the setup or the other variant.
        TestSupport::LogCapture log;
        const bool valid = verify();
        // Keeps just the messages that mention the data file's path, so unrelated log lines cannot
        // upset the comparison.
        return std::make_pair(valid, log.LeveledMessages().filter(file));
    };
    const struct
    {
        const char* label;
        // Run later, inside the loop, once the data file has been reset. A failed ASSERT in one of
        // these lambdas leaves that lambda only, and the case still goes on to its checks.
        std::function<void()> prepare;
        bool valid;
    } cases[] = {
        {"trusted signer", [&] { ASSERT_TRUE(trusted->Sign(file, signature)); }, true},
        {"untrusted signer", [&] { ASSERT_TRUE(untrusted->Sign(file, signature)); }, false},
        {"changed after signing",
         [&] {
             // The order matters: the signature is made over version 1.0 and the content changes
             // afterwards, so a signature by the accepted signer no longer fits the data.
             ASSERT_TRUE(trusted->Sign(file, signature));
             TestSupport::WriteFile(file, "{\"manifestVersion\": \"2.0\"}\n");
         },
         false},
        {"not a signature", [&] { TestSupport::WriteFile(signature, notSigned); }, false},
        {"not DER", [&] { TestSupport::WriteFile(signature, "not a signature at all"); }, false},
        {"DER of the wrong length", [&] { TestSupport::WriteFile(signature, notSigned + "trailing"); },
         false},
    };
    for (const auto& c : cases) {
        // Restores the content for every case, since "changed after signing" leaves version 2.0
        // behind. The signature file needs no reset, as each prepare step writes it anew.
        TestSupport::WriteFile(file, "{\"manifestVersion\": \"1.0\"}\n");
        c.prepare();
        // Both variants see the same state on disk: this one is given the two paths, the next one
        // the bytes read from them.
        const auto fromFiles = outcome([&] { return RunSignatureVerification(file, signature); });
        const auto fromBytes =
            outcome([&] { return RunSignatureVerificationOfData(file, bytesOf(file), bytesOf(signature)); });
        EXPECT_EQ(fromFiles.first, c.valid) << c.label;
        EXPECT_EQ(fromBytes.first, c.valid) << c.label;
        // Two empty lists would compare equal, so this makes sure that the comparison below has
        // messages to work on.
        EXPECT_FALSE(fromBytes.second.isEmpty()) << c.label;
        EXPECT_EQ(fromBytes.second, fromFiles.second) << c.label;
    }
}
