/*
 * Verifies detached CMS signatures over a sample file and checks the code and text of each report.
 * The fixture creates two certificate authorities once, then gives each test its own temporary
 * system root whose trust folder holds only the trusted authority's root. Tests sign the file,
 * change the file, the signature or the trust folder, and verify again, at times comparing with
 * the openssl tool. The closing tests cover where the trust folder is looked up and whether the
 * README names the roots shipped in it.
 */
#include "core/signature/DetachedSignatureVerification.h"
#include "core/signature/TrustStore.h"
#include "tests/support/AuthorityPair.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>
#include <thread>

using namespace BramoInstaller;
using namespace BramoInstaller::SignClient;
using TestSupport::TestCertificateAuthority;

namespace {

// The authorities take a second or two to make, so every test of the suite shares them.
class DetachedSignatureVerificationTest : public ::testing::Test
{
protected:
    // Runs once before the first test. The trusted and untrusted pointers refer into the
    // AuthorityPair, so they are valid only until TearDownTestSuite deletes it.
    static void SetUpTestSuite()
    {
        authorities = new TestSupport::AuthorityPair();
        ASSERT_TRUE(authorities->IsValid()) << authorities->GetError().toStdString();
        trusted = &authorities->Trusted();
        untrusted = &authorities->Untrusted();
        ASSERT_TRUE(trusted->CreateLeaf("server", "Web Server", "serverAuth"));
        // No extended key usage is given, in contrast to the server leaf, whose usage rules out
        // code signing.
        ASSERT_TRUE(trusted->CreateLeaf("plain", "Plain Signer", QString()));
        // The lifetime of -1 makes a certificate that is already out of date when it signs.
        ASSERT_TRUE(trusted->CreateLeaf("expired", "Expired Signer", "codeSigning", -1));
    }
    static void TearDownTestSuite()
    {
        delete authorities;
        authorities = nullptr;
    }

    // Runs before each test, on a new fixture object. Changes a test makes to the trust folder,
    // such as a signers list or a removed root, therefore do not reach the next one.
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        ASSERT_TRUE(trusted->InstallRoot(root.TrustDirectory()));
        data = root.Path("payload/manifest.json");
        // One line is 41 bytes, so 300 of them make 12300 bytes, enough for the changed byte test
        // to hit offset 100.
        TestSupport::WriteFile(
            data, QByteArray("{\"id\": \"Bramo.Sample\", \"version\": \"1.0\"}\n").repeated(300));
        signature = data + ".sig";
    }

    // Reads data and signature by path, so a test can replace either file between two calls. The
    // tests below expect 0 for a good signature, 2 for a container that is not a signature, 3 for
    // a wrong digest or a signer that is not accepted, and 5 for input that cannot be processed.
    DetachedSignatureReport Verify() const
    {
        return VerifyDetachedSignatureFile(data.toStdString(), signature.toStdString(), true);
    }

    // Signs the data file as it is now and replaces the earlier signature, so changes to the
    // content that should be covered must come first. A failed assertion leaves only this helper;
    // the calling test runs on.
    void SignWith(TestCertificateAuthority& authority,
                  const TestCertificateAuthority::SignOptions& options = {})
    {
        ASSERT_TRUE(authority.Sign(data, signature, options)) << authority.GetError().toStdString();
    }

    static TestSupport::AuthorityPair* authorities;
    static TestCertificateAuthority* trusted;
    static TestCertificateAuthority* untrusted;

    TestSupport::TempSystemRoot root;
    QString data;
    QString signature;
};

TestSupport::AuthorityPair* DetachedSignatureVerificationTest::authorities = nullptr;
TestCertificateAuthority* DetachedSignatureVerificationTest::trusted = nullptr;
TestCertificateAuthority* DetachedSignatureVerificationTest::untrusted = nullptr;

// The size is compared first because the subtraction is unsigned and would wrap around for a text
// shorter than the ending. For "abc" and "bc" it compares two characters from index 1.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

TEST_F(DetachedSignatureVerificationTest, GoodSignaturesVerifyAsOpenSslSays)
{
    const struct
    {
        const char* label;
        // Filled by position. As the cases here and below use them, the fields are the leaf to
        // sign with, the digest, no signed attributes, RSA-PSS, the intermediate included, and the
        // output form.
        TestCertificateAuthority::SignOptions options;
    } cases[] = {
        {"sha256 with attributes", {}},
        {"sha512 without attributes", {QString(), "sha512", true}},
        {"sha384 with RSA-PSS", {QString(), "sha384", false, true}},
        {"sha256 RSA-PSS without attributes", {QString(), "sha256", true, true}},
        {"leaf without extended key usage", {"plain"}},
    };
    for (const auto& c : cases) {
        SignWith(*trusted, c.options);
        // Confirms with an independent tool that the signature is good, so a failing report points
        // at the verification and not at the way the file was signed.
        EXPECT_TRUE(trusted->OpenSslVerifies(data, signature))
            << c.label << trusted->GetError().toStdString();
        const DetachedSignatureReport report = Verify();
        EXPECT_EQ(report.code, 0) << c.label << ": " << report.text;
        EXPECT_EQ(report.text, data.toStdString() + " is signed.") << c.label;
    }
}

// Detached signatures carry no time stamp, so a signature stays good after its certificate expires.
TEST_F(DetachedSignatureVerificationTest, ExpiredSignerStillVerifies)
{
    SignWith(*trusted, {"expired"});
    EXPECT_FALSE(trusted->OpenSslVerifies(data, signature)); // openssl does check the dates
    EXPECT_EQ(Verify().code, 0) << Verify().text;
}

TEST_F(DetachedSignatureVerificationTest, EmptyFileWithItsSignatureVerifies)
{
    // The content is emptied before signing, so the signature covers zero bytes and does not
    // belong to the sample text.
    TestSupport::WriteFile(data, QByteArray());
    SignWith(*trusted);
    EXPECT_EQ(Verify().code, 0) << Verify().text;
}

TEST_F(DetachedSignatureVerificationTest, OneChangedByteIsADigestMismatch)
{
    SignWith(*trusted);
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(100);
    const char original = file.read(1).at(0);
    // Reading moved the position to 101, so it has to go back to overwrite the same byte.
    file.seek(100);
    // Flipping the lowest bit always gives a different byte and keeps the file length. Offset 100
    // is index 18 of the third line, where the "l" of Sample becomes "m".
    file.write(QByteArray(1, static_cast<char>(original ^ 0x01)));
    // Closing writes the change out before the verification opens the file by name.
    file.close();
    EXPECT_FALSE(trusted->OpenSslVerifies(data, signature));
    const DetachedSignatureReport report = Verify();
    EXPECT_EQ(report.code, 3);
    EXPECT_TRUE(EndsWith(report.text, "Signature is corrupted. Message digest mismatch")) << report.text;
}

TEST_F(DetachedSignatureVerificationTest, SignersTheTrustFolderDoesNotVouchForFail)
{
    // The first two cases fail because no chain reaches the trusted root: one signer belongs to
    // another authority, the other signature lacks the certificate that links leaf and root. The
    // server certificate does have its chain and is refused for its usage, so its text ends
    // differently.
    const struct
    {
        const char* label;
        TestCertificateAuthority* authority;
        TestCertificateAuthority::SignOptions options;
        std::string detail;
    } cases[] = {
        {"another authority", untrusted, {}, "Signature certificate verification failed."},
        {"intermediate left out",
         trusted,
         {QString(), "sha256", false, false, false},
         "Signature certificate verification failed."},
        {"server certificate", trusted, {"server"}, "is not meant for code signing."},
    };
    for (const auto& c : cases) {
        SignWith(*c.authority, c.options);
        const DetachedSignatureReport report = Verify();
        EXPECT_EQ(report.code, 3) << c.label << ": " << report.text;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(report.text.rfind(data.toStdString() + " has invalid hash. ", 0), 0u) << report.text;
        EXPECT_TRUE(EndsWith(report.text, c.detail)) << c.label << ": " << report.text;
    }
}

TEST_F(DetachedSignatureVerificationTest, EmptyTrustFolderTrustsNothing)
{
    SignWith(*trusted);
    // Removes the root that SetUp installed. File and signature stay as they were, so the refusal
    // can come only from the missing root.
    QFile::remove(root.TrustDirectory() + "/test-root.pem");
    EXPECT_EQ(Verify().code, 3);
}

TEST_F(DetachedSignatureVerificationTest, EverySignerMustChainToATrustedRoot)
{
    // Two pairs of signer and key make one signature file with two signers. The trusted signer's
    // intermediate is included, so its chain is complete and only the second signer can cause the
    // refusal: one good signer does not make up for a bad one.
    const QStringList arguments{"cms",
                                "-sign",
                                "-binary",
                                "-outform",
                                "DER",
                                "-in",
                                data,
                                "-out",
                                signature,
                                "-signer",
                                trusted->CertificatePath(),
                                "-inkey",
                                QString(trusted->CertificatePath()).replace(".pem", ".key"),
                                "-signer",
                                untrusted->CertificatePath(),
                                "-inkey",
                                QString(untrusted->CertificatePath()).replace(".pem", ".key"),
                                "-certfile",
                                trusted->IntermediateCertificatePath()};
    ASSERT_EQ(TestSupport::RunProcess("openssl", arguments).exitCode, 0);
    EXPECT_EQ(Verify().code, 3) << Verify().text;
}

TEST_F(DetachedSignatureVerificationTest, AcceptedSignersListRestrictsTheSigners)
{
    SignWith(*trusted);
    // The signature is made once and only the signers file changes between cases. One matching
    // line is enough; comments, blank lines, spaces around the equals sign and upper case in the
    // key hash must not disturb the match.
    const struct
    {
        const char* label;
        QStringList lines;
        int code;
    } cases[] = {
        {"subject in RFC 2253 form", {"# release signers", "", trusted->SignerSubject()}, 0},
        {"subject as openssl prints it", {"CN = Bramo Test Signer"}, 0},
        {"public key hash", {"CN=Someone Else", trusted->PublicKeySha256().toUpper()}, 0},
        {"nobody matches", {"CN=Someone Else", untrusted->PublicKeySha256()}, 3},
        {"empty list", {}, 3},
    };
    for (const auto& c : cases) {
        // Without this file the signer is accepted, as the other tests show. The empty list still
        // writes a file holding a single line break, and such a file accepts nobody.
        TestSupport::WriteFile(root.TrustDirectory() + "/signers", (c.lines.join('\n') + '\n').toUtf8());
        const DetachedSignatureReport report = Verify();
        EXPECT_EQ(report.code, c.code) << c.label << ": " << report.text;
        if (c.code == 3) {
            EXPECT_TRUE(EndsWith(report.text, "is not an accepted signer.")) << report.text;
        }
    }
}

TEST_F(DetachedSignatureVerificationTest, WeakDigestsAreRefused)
{
    // The signer is trusted and the content unchanged, so code 5 instead of 3 shows that the
    // digest itself is refused.
    for (const char* digest : {"md5", "sha1"}) {
        SignWith(*trusted, {QString(), digest});
        const DetachedSignatureReport report = Verify();
        EXPECT_EQ(report.code, 5) << digest << ": " << report.text;
        EXPECT_NE(report.text.find("not supported hash algorithm"), std::string::npos) << report.text;
    }
}

TEST_F(DetachedSignatureVerificationTest, MalformedSignatureFilesGiveTheirCodes)
{
    const std::string file = data.toStdString();
    const std::string notDer =
        "Internal error occured while verifying " + file +
        ". File format is not supported: Signature file is not a valid DER-encrypted file";

    // The same kind of signature that passes in DER form, written as PEM text: the encoding alone
    // must lead to the refusal.
    SignWith(*trusted, {QString(), "sha256", false, false, true, "PEM"});
    EXPECT_EQ(Verify().code, 5);
    EXPECT_EQ(Verify().text, notDer);

    SignWith(*trusted);
    QFile sig(signature);
    ASSERT_TRUE(sig.open(QIODevice::Append));
    // A single extra byte behind a good signature is enough to refuse it, so trailing data is not
    // silently ignored. The length is given because a zero byte would otherwise end the string at
    // once.
    sig.write("\0", 1);
    sig.close();
    EXPECT_EQ(Verify().code, 5);
    EXPECT_EQ(Verify().text, notDer);

    // Creates a CMS container that holds plain data and no signature. It can be read, so the
    // answer is code 2 and not a format error.
    ASSERT_EQ(TestSupport::RunProcess("openssl", {"cms", "-data_create", "-binary", "-in", data, "-outform",
                                                  "DER", "-out", signature})
                  .exitCode,
              0);
    DetachedSignatureReport report = Verify();
    EXPECT_EQ(report.code, 2) << report.text;
    EXPECT_TRUE(EndsWith(report.text, "PKCS7 object is not signed: Data provided is not a signature"))
        << report.text;

    // Creates a container with a certificate but no signer. The kind is right this time, so the
    // report complains about the missing signer information instead.
    ASSERT_EQ(
        TestSupport::RunProcess("openssl", {"crl2pkcs7", "-nocrl", "-certfile", trusted->CertificatePath(),
                                            "-outform", "DER", "-out", signature})
            .exitCode,
        0);
    report = Verify();
    EXPECT_EQ(report.code, 5) << report.text;
    EXPECT_TRUE(EndsWith(report.text,
                         "Invalid structure of the file: Signature is corrupted. Signature does not "
                         "contain any signer information"))
        << report.text;

    // These bytes get further than the notDer cases above: the expected complaint is about the
    // container and not about the encoding.
    TestSupport::WriteFile(signature, QByteArray::fromHex("3003020101"));
    report = Verify();
    EXPECT_EQ(report.code, 5) << report.text;
    EXPECT_NE(report.text.find("Pkcs7 is corrupted:"), std::string::npos) << report.text;
}

TEST_F(DetachedSignatureVerificationTest, MissingFilesAreErrors)
{
    SignWith(*trusted);
    // The signature exists and only the data file is missing; the second half of the test turns
    // this round.
    const std::string missing = root.Path("absent.json").toStdString();
    DetachedSignatureReport report = VerifyDetachedSignatureFile(missing, signature.toStdString(), true);
    EXPECT_EQ(report.code, 5);
    EXPECT_EQ(report.text.rfind("Could not verify" + missing + " with signature " + signature.toStdString() +
                                    ": File not found: ",
                                0),
              0u)
        << report.text;

    QFile::remove(signature);
    report = Verify();
    EXPECT_EQ(report.code, 5);
    EXPECT_NE(report.text.find("File not found"), std::string::npos) << report.text;
}

TEST_F(DetachedSignatureVerificationTest, ConcurrentVerificationsAgree)
{
    SignWith(*trusted);
    // Starts at -1, a code no test expects, so a thread that never stored its result is noticed.
    // Each thread writes its own element and the vector keeps its size, so no lock is needed.
    std::vector<int> codes(8, -1);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < codes.size(); ++i) {
        // The index is captured by value, because the loop changes it while earlier threads may
        // still be running.
        threads.emplace_back([&, i] { codes[i] = Verify().code; });
    }
    for (std::thread& thread : threads) {
        // All threads must be finished before the codes are read, and a std::thread destroyed
        // without being joined would end the program.
        thread.join();
    }
    EXPECT_EQ(codes, std::vector<int>(codes.size(), 0));
}

TEST(TrustStoreTest, TrustFolderLiesBelowTheSystemRootUnlessOverridden)
{
    TestSupport::TempSystemRoot root;
    EXPECT_EQ(TrustStore::GetTrustDirectory(), root.TrustDirectory().toStdString());
    // The explicit folder wins even though the temporary system root is still set. Only with both
    // variables unset does the fixed system path apply, which is why both are removed below.
    root.Environment().Set("BRAMO_TRUST_DIR", "/srv/trust");
    EXPECT_EQ(TrustStore::GetTrustDirectory(), "/srv/trust");
    root.Environment().Unset("BRAMO_TRUST_DIR");
    root.Environment().Unset("BRAMO_SYSTEM_ROOT");
    EXPECT_EQ(TrustStore::GetTrustDirectory(), "/etc/bramo/trust");
}

// The README names the roots the trust folder ships with, so a reader knows which signers are trusted out
// of the box and which root to add by hand.
TEST(TrustStoreTest, TheReadmeNamesEveryShippedRoot)
{
    QFile readme(QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    // Collapses line breaks and runs of spaces, so a root name wrapped over two lines of the
    // README is still found.
    const QString text = QString::fromUtf8(readme.readAll()).simplified();
    const QDir shipped(QStringLiteral(BRAMO_TEST_SOURCE_DIR "/../data/trust"));
    const QStringList roots = shipped.entryList({QStringLiteral("*.pem")}, QDir::Files);
    // Without this, an empty or misplaced folder would skip the loop and let the test pass.
    ASSERT_FALSE(roots.isEmpty());
    for (const QString& root : roots) {
        const TestSupport::ProcessResult subject = TestSupport::RunProcess(
            QStringLiteral("openssl"),
            {QStringLiteral("x509"), QStringLiteral("-in"), shipped.filePath(root), QStringLiteral("-noout"),
             QStringLiteral("-subject"), QStringLiteral("-nameopt"), QStringLiteral("RFC2253")});
        ASSERT_EQ(subject.exitCode, 0) << root.toStdString();
        // Takes what follows the first "CN=" up to the next comma: "subject=CN=Root A,O=Org" gives
        // "Root A". The RFC2253 form asked for above is needed, since it prints no spaces around
        // the equals sign.
        const QString name =
            QString::fromUtf8(subject.standardOutput).section(QStringLiteral("CN="), 1).section(',', 0, 0);
        ASSERT_FALSE(name.isEmpty()) << subject.standardOutput.toStdString();
        EXPECT_TRUE(text.contains(name)) << name.toStdString();
    }
}
