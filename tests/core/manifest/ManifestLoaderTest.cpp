/*
 * Checks the ways of loading a manifest, namely plain, verified by checksum and verified by
 * signature, along with the exception type and text of each failure. Two small manifest types plug
 * into the loader through their own DeserializeManifestFamily specializations, so the tests
 * exercise the header and the loader without a real family's fields. The fixture writes files
 * below a temporary root, and FailureOf turns an exception into a type and message pair. The
 * signed test first has to create an authority, install its root certificate and set the trust
 * directory.
 */
#include "core/manifest/reader/ManifestLoader.h"
#include "core/exception/Exceptions.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;

namespace BramoInstaller::DataModel {
// A manifest family of the tests: a channel-typed header and nothing else.
struct TestChannel : Manifest
{
};
// Differs from TestChannel in its deserializer, which accepts a header of any known manifest type.
struct TestPackage : Manifest
{
};
// An explicit specialization has to be declared before the first use that would instantiate the
// template, so it stands ahead of the tests that call LoadManifest<TestChannel>.
template <>
std::unique_ptr<TestChannel> DeserializeManifestFamily<TestChannel>(const Core::Json::JsonObject& root)
{
    auto record = std::make_unique<TestChannel>();
    // Reads the header and also compares its type, which is what rejects "packagemanifest" below.
    ReadManifestHeaderOfType(*record, root, ManifestType::ChannelManifest);
    return record;
}
template <>
std::unique_ptr<TestPackage> DeserializeManifestFamily<TestPackage>(const Core::Json::JsonObject& root)
{
    auto record = std::make_unique<TestPackage>();
    // Stores whatever type the header names, so "zip" is accepted.
    ReadManifestHeader(*record, root);
    return record;
}
} // namespace BramoInstaller::DataModel

namespace {

class ManifestLoaderTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes the test body be skipped, so no test writes files below an
    // unusable root.
    void SetUp() override { ASSERT_TRUE(root.IsValid()); }

    // Returns the full path so that the call can stand directly inside a load expression. Writing
    // the same name again replaces the content.
    QString Write(const QString& name, const QByteArray& content)
    {
        const QString path = root.Path(name);
        TestSupport::WriteFile(path, content);
        return path;
    }

    // Gives {-1, ""} when load finishes normally, so a check for a particular type also fails if
    // nothing was thrown. Exceptions not derived from CoreException pass through to the test
    // framework.
    template <typename T> std::pair<int, QString> FailureOf(const std::function<void()>& load)
    {
        try {
            load();
        } catch (const Core::CoreException& e) {
            return {e.GetType(), e.GetMessage()};
        }
        return {-1, QString()};
    }

    TestSupport::TempSystemRoot root;
};

const QByteArray channel =
    R"({"id":"bramo.channel","version":"1.2","type":"channelmanifest","language":"EN_us"})";

} // namespace

TEST_F(ManifestLoaderTest, LoadsTheHeaderAndChecksTheFamily)
{
    const auto loaded = LoadManifest<TestChannel>(Write("channel.json", channel));
    EXPECT_EQ(loaded->GetId(), "bramo.channel");
    // "EN_us" in the file comes out in lower case with a hyphen in place of the underscore.
    EXPECT_EQ(loaded->GetLanguage(), "en-us");
    // The object id joins id, version and language. The version part is built with ToString, so
    // the check holds however Version formats "1.2".
    EXPECT_EQ(loaded->GetObjectId(),
              QStringLiteral("bramo.channel,v=%1,l=en-us").arg(Core::Version("1.2").ToString()));

    // A missing "type" is worded differently from a missing "id", and type names are
    // case-sensitive: "ChannelManifest" is an unknown name, not a mismatch with the expected
    // family.
    const struct
    {
        const char* json;
        int type;
        const char* message;
    } cases[] = {
        {R"({"id":"c","version":"1","type":"packagemanifest"})", 17,
         "Manifest type 'packagemanifest' doesn't match expected type 'channelmanifest'."},
        {R"({"version":"1","type":"channelmanifest"})", 17,
         "'class BramoInstaller::DataModel::Manifest' field 'id' not found"},
        {R"({"id":"c","version":"1"})", 17,
         "class BramoInstaller::DataModel::Manifest field 'type' is not found."},
        {R"({"id":"c","version":"1","type":"ChannelManifest"})", 0,
         "'ChannelManifest' is unknown manifest type name. Conversion to manifest type is failed."},
        {R"({"id":"c d","version":"1","type":"channelmanifest"})", 4, "Incorrect id format: c d"},
        {R"({"id":"c","version":7,"type":"channelmanifest"})", 4, "JSON value 'version' is not string"},
    };
    for (const auto& c : cases) {
        const QString path = Write("case.json", c.json);
        const auto failure = FailureOf<TestChannel>([&] { LoadManifest<TestChannel>(path); });
        EXPECT_EQ(failure.first, c.type) << c.json;
        EXPECT_EQ(failure.second, QString::fromLatin1(c.message)) << c.json;
    }

    // Unified packages read the header without the family check.
    EXPECT_EQ(
        LoadManifest<TestPackage>(Write("pkg.json", R"({"id":"p","version":"1","type":"zip"})"))->GetType(),
        ManifestType::Zip);
    // No "language" leaves the language empty and the object id without it.
    EXPECT_EQ(LoadManifest<TestPackage>(Write("nolang.json", R"({"id":"p","version":"1","type":"zip"})"))
                  ->GetLanguage(),
              QString());
}

TEST_F(ManifestLoaderTest, UnreadableDocumentsAreJsonParseFailures)
{
    // In turn: a valid array where an object is needed, a text that is cut off, an empty file and
    // a trailing comma. They all end in the same error.
    for (const char* content : {"[1,2]", "{\"id\":", "", "{\"a\":1,}"}) {
        const QString path = Write("bad.json", content);
        const auto failure = FailureOf<TestChannel>([&] { LoadManifest<TestChannel>(path); });
        EXPECT_EQ(failure.first, 16) << content;
        EXPECT_EQ(failure.second,
                  QStringLiteral("Failed to load manifest file.\nCannot read JSON document %1, it "
                                 "is corrupted or has wrong format.")
                      .arg(path));
    }
    // Nesting past the parser's depth limit, closed or left open, is a corrupted document too.
    const QByteArray deep = QByteArray(R"({"a":)").repeated(300);
    // The first text is well formed, with 300 opening and 300 closing braces around the innermost
    // 1, so only its depth can make it fail. The second stops after the openings.
    for (const QByteArray& content : {deep + "1" + QByteArray("}").repeated(300), deep}) {
        const QString path = Write("deep.json", content);
        const auto failure = FailureOf<TestChannel>([&] { LoadManifest<TestChannel>(path); });
        EXPECT_EQ(failure.first, 16);
        EXPECT_TRUE(failure.second.contains("it is corrupted or has wrong format."))
            << failure.second.toStdString();
    }
    // A plain load reports a missing file with the same type as a corrupted one.
    const auto missing = FailureOf<TestChannel>([&] { LoadManifest<TestChannel>(root.Path("none.json")); });
    EXPECT_EQ(missing.first, 16);
}

TEST_F(ManifestLoaderTest, ChecksumVerifiedLoads)
{
    const QString path = Write("channel.json", channel);
    // sha256sum prints the digest, then blanks and the file name, so the text before the first
    // space is the digest. Taking it from an external tool keeps the expected value independent of
    // the code being tested, but requires that tool on the machine.
    const QString digest =
        QString::fromLatin1(TestSupport::RunProcess("sha256sum", {path}).standardOutput.split(' ')[0]);
    TestSupport::LogCapture log;
    // The digest is passed in capitals although the tool prints lower case, so the comparison must
    // ignore case.
    const auto good = LoadVerifiedManifest<TestChannel>(
        path, {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, digest.toUpper())});
    EXPECT_EQ(good->GetId(), "bramo.channel");
    const QStringList messages = log.Messages();
    // indexOf looks for a whole matching entry and gives -1 if there is none. Requiring verifying
    // >= 0 and loading > verifying thus proves that both messages exist and that verification was
    // announced first.
    const int verifying =
        messages.indexOf(QStringLiteral("Loading manifest file '%1. Verifying checksum.'").arg(path));
    const int loading = messages.indexOf(QStringLiteral("Loading manifest file '%1'").arg(path));
    EXPECT_GE(verifying, 0);
    EXPECT_GT(loading, verifying);

    const auto wrong = FailureOf<TestChannel>([&] {
        // 64 hexadecimal digits have the right form for SHA-256, so the failure comes from the
        // comparison and not from the checksum's format.
        LoadVerifiedManifest<TestChannel>(path, {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256,
                                                                           QString(64, QLatin1Char('a')))});
    });
    EXPECT_EQ(wrong.first, 11);
    EXPECT_EQ(wrong.second, QStringLiteral("Failed to load manifest file.\nCannot validate integrity of JSON "
                                           "document %1, checksum is incorrect or file is missing.")
                                .arg(path));
    // The digest is the right one for the channel file, but the file named here does not exist;
    // the error type is the same as for a mismatch.
    const auto absent = FailureOf<TestChannel>([&] {
        LoadVerifiedManifest<TestChannel>(
            root.Path("absent.json"), {TestSupport::MakeCheckSum(Core::ChecksumAlgorithm::sha256, digest)});
    });
    EXPECT_EQ(absent.first, 11);
}

TEST_F(ManifestLoaderTest, SignedLoadsTrustOnlyTheBytesThatWereSigned)
{
    TestSupport::TestCertificateAuthority authority(root.Path("ca"));
    ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
    ASSERT_TRUE(authority.InstallRoot(root.Path("etc/bramo/trust")));
    // Points the loader at the directory that received the root certificate. This has to happen
    // before the first signed load, or the signer's chain would have no root there.
    root.Environment().Set("BRAMO_TRUST_DIR", QFile::encodeName(root.Path("etc/bramo/trust")));

    const QString path = Write("channel.json", channel);
    // The signature goes beside the manifest under the same name plus ".sig", where the loader
    // looks for it.
    ASSERT_TRUE(authority.Sign(path, path + ".sig"));
    EXPECT_EQ(LoadSignedManifest<TestChannel>(path)->GetId(), "bramo.channel");
    // An empty checksum list means the signature decides.
    EXPECT_EQ(LoadVerifiedManifest<TestChannel>(path, {})->GetId(), "bramo.channel");

    QByteArray changed = channel;
    // The edited text is still valid JSON with an acceptable header, so only the signature check
    // can refuse it.
    changed.replace("1.2", "1.3");
    // Overwrites the manifest but leaves the ".sig" file, which still belongs to the old bytes.
    Write("channel.json", changed);
    const auto tampered = FailureOf<TestChannel>([&] { LoadSignedManifest<TestChannel>(path); });
    EXPECT_EQ(tampered.first, 10);
    EXPECT_EQ(tampered.second,
              QStringLiteral("Failed to load manifest file.\nCannot validate digital signature of "
                             "JSON document %1, signature is incorrect or signature file is missing.")
                  .arg(path));
    QFile::remove(path + ".sig");
    // With no checksums and no signature file the load fails; an empty list does not mean that
    // verification is skipped.
    EXPECT_EQ(FailureOf<TestChannel>([&] { LoadVerifiedManifest<TestChannel>(path, {}); }).first, 10);
}
