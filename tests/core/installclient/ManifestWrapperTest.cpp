/*
 * Checks how a manifest is fetched, verified, read and kept by its wrapper. Checksums in the
 * reference decide when there are any, otherwise the signature does, and a parsed manifest is
 * handed out again without touching the file. The fixture installs a test authority's root
 * certificate in a temporary trust directory, so signatures made by that authority verify. Load
 * failures arrive as exceptions, which a helper turns into a type and message for comparison. A
 * folder-backed receiver stands in for downloads and records the order of requests.
 */
#include "core/installclient/ManifestWrapper.h"
#include "core/exception/Exceptions.h"
#include "core/installclient/IFileReceiver.h"
#include "core/manifest/UnifiedPackageManifest.h"
#include "core/manifest/reader/UnifiedPackageManifestReader.h"
#include "core/utils/FileSignature.h"
#include "tests/support/ComponentFolders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"
#include "tests/support/TestCertificateAuthority.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestContent.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace BramoInstaller;
using InstallClient::FileSizes;
using InstallClient::ManifestCheck;
using InstallClient::ManifestReference;
using Wrapper = InstallClient::ManifestWrapper<DataModel::UnifiedPackageManifest>;

namespace {

// No language is given here, so the object id is "bramo.tool,v=1.2" without an "l=" part.
const QByteArray tool = TestSupport::ComponentFolders::ManifestJson("bramo.tool", "1.2");

// The path put in here has to be the wrapper's own GetPath(), which is absolute, not the path as
// the reference spells it.
QString ChecksumMessage(const QString& path)
{
    return QStringLiteral(
               "Failed to load manifest file.\nCannot validate integrity of JSON document %1, checksum "
               "is incorrect or file is missing.")
        .arg(path);
}

QString SignatureMessage(const QString& path)
{
    return QStringLiteral(
               "Failed to load manifest file.\nCannot validate digital signature of JSON document %1, "
               "signature is incorrect or signature file is missing.")
        .arg(path);
}

// Provides files from a source folder, as a download would, and records what it was asked for.
class FolderReceiver : public InstallClient::IFileReceiver
{
public:
    explicit FolderReceiver(QString source) : source(std::move(source)) {}

    // The url serves as a path below source: "server/manifest.json" is copied from source +
    // "/server/manifest.json". The checksums are ignored, so judging the content is left to the
    // wrapper.
    bool ReceiveFile(const QString& target, const QString& url, const QList<DataModel::CheckSum>&) override
    {
        // Recorded before the refusal, so a refused url still shows up in requests.
        requests.append(url);
        if (refused.contains(url)) {
            return false;
        }
        // QFile::copy does not overwrite an existing target and would fail if one were left there.
        QFile::remove(target);
        return QFile::copy(source + QLatin1Char('/') + url, target);
    }

    QString source;
    QStringList refused;
    QStringList requests;
};

class ManifestWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.IsValid());
        ASSERT_TRUE(authority.IsValid()) << authority.GetError().toStdString();
        // Signatures by this authority verify only once its root is in the trust directory, so
        // this has to come before a test loads a signed manifest.
        ASSERT_TRUE(authority.InstallRoot(root.TrustDirectory()));
    }

    // A component folder holding the manifest, signed when asked; the reference carries checksums when
    // asked.
    ManifestReference Component(const QString& folder, bool withChecksum, bool sign)
    {
        const ManifestReference reference = folders.Write(folder, tool, withChecksum);
        // Signing comes after writing because the signature covers the bytes of the finished file.
        if (sign) {
            EXPECT_TRUE(authority.Sign(reference.path, Core::Utils::GetSignatureFilePath(reference.path)));
        }
        return reference;
    }

    // Gives {-1, ""} when nothing was thrown, which the tests take as a successful load.
    // Exceptions outside CoreException are not caught and fail the test.
    std::pair<int, QString> FailureOf(Wrapper& wrapper, bool signedOnly = false)
    {
        try {
            signedOnly ? wrapper.GetSigned() : wrapper.Get();
        } catch (const Core::CoreException& failure) {
            return {failure.GetType(), failure.GetMessage()};
        }
        return {-1, QString()};
    }

    // Declared first because authority and folders take their paths from it when they are
    // initialised.
    TestSupport::TempSystemRoot root;
    TestSupport::TestCertificateAuthority authority{root.Path("ca")};
    TestSupport::ComponentFolders folders{root.Path("packages")};
};

TEST_F(ManifestWrapperTest, ChecksumsOrElseTheSignatureDecideWhetherTheManifestIsRead)
{
    // The type number of a bare CoreException, used below to show that a failure reaches the
    // caller as that general kind.
    const int plainType = Core::CoreException(QString()).GetType();
    const struct
    {
        const char* folder;
        bool withChecksum;
        bool sign;
        bool tamper;
        bool loads;
        bool checksumFailure;
    } cases[] = {
        {"checksummed", true, false, false, true, false},
        {"signed", false, true, false, true, false},
        {"unsigned", false, false, false, false, false},
        {"tampered-checksummed", true, true, true, false, true},
        {"tampered-signed", false, true, true, false, false},
    };
    // The "tampered-checksummed" row is signed as well, yet it must report the checksum text:
    // where checksums exist, the signature is not what decides.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const ManifestReference reference = Component(c.folder, c.withChecksum, c.sign);
        // Tampering follows Component(), so the checksum and signature still describe version 1.2
        // while the file now says 6.6. The new text is a well-formed manifest, so only
        // verification can turn it down.
        if (c.tamper) {
            TestSupport::WriteFile(reference.path,
                                   TestSupport::ComponentFolders::ManifestJson("bramo.tool", "6.6"));
        }
        Wrapper wrapper(reference, FileSizes());
        TestSupport::LogCapture log;
        const auto [type, message] = FailureOf(wrapper);
        if (c.loads) {
            EXPECT_EQ(type, -1) << message.toStdString();
            // An ASSERT, since the next line dereferences the pointer.
            ASSERT_NE(wrapper.Loaded(), nullptr);
            EXPECT_EQ(wrapper.Loaded()->GetObjectId(), "bramo.tool,v=1.2");
            continue;
        }
        const QString expected =
            c.checksumFailure ? ChecksumMessage(wrapper.GetPath()) : SignatureMessage(wrapper.GetPath());
        // Whatever kind was raised, the caller sees the plain kind with the loader's text.
        EXPECT_EQ(type, plainType);
        EXPECT_EQ(message, expected);
        // The message spans lines; its first one is enough to recognise it.
        EXPECT_TRUE(
            log.Contains(QStringLiteral("<ManifestWrapper>: Can not load manifest '%1', with error: '%2")
                             .arg(wrapper.GetPath(), expected.section('\n', 0, 0))));
        EXPECT_EQ(wrapper.Loaded(), nullptr);
    }
}

TEST_F(ManifestWrapperTest, AFailedLoadStoresNothingAndALoadedManifestIsNeverReadAgain)
{
    const ManifestReference reference = Component("retry", true, false);
    // The reference holds the checksum of the good text. The broken text therefore fails with the
    // checksum message and not with a JSON error, which shows that the check comes before the
    // parse.
    TestSupport::WriteFile(reference.path, "{ broken");
    Wrapper wrapper(reference, FileSizes());
    EXPECT_EQ(FailureOf(wrapper).second, ChecksumMessage(wrapper.GetPath()));
    EXPECT_EQ(wrapper.Loaded(), nullptr);

    // Writing the original bytes back makes the checksum match again, and the same wrapper can
    // load after its earlier failure.
    TestSupport::WriteFile(reference.path, tool);
    DataModel::UnifiedPackageManifest* loaded = wrapper.Get();
    ASSERT_NE(loaded, nullptr);
    // Once loaded, the file is not needed any more: no check and no read is repeated.
    ASSERT_TRUE(QFile::remove(reference.path));
    EXPECT_EQ(wrapper.Get(), loaded);
    // This component was not signed, so GetSigned succeeds here only because the manifest is
    // already loaded.
    EXPECT_EQ(wrapper.GetSigned(), loaded);
}

TEST_F(ManifestWrapperTest, TheSignedFormIgnoresChecksumsAndTheUncheckedFormChecksNothing)
{
    // The checksum matches the file, but GetSigned still asks for a signature and fails without
    // one.
    Wrapper checksummedOnly(Component("checksummed", true, false), FileSizes());
    EXPECT_EQ(FailureOf(checksummedOnly, true).second, SignatureMessage(checksummedOnly.GetPath()));

    Wrapper signedOnly(Component("signed", false, true), FileSizes());
    EXPECT_NE(signedOnly.GetSigned(), nullptr);

    // Neither checksum nor signature exists here; with ManifestCheck::None the manifest loads all
    // the same.
    Wrapper state(Component("state", false, false), FileSizes(), ManifestCheck::None);
    EXPECT_NE(state.Get(), nullptr);
}

TEST_F(ManifestWrapperTest, AReceiverFetchesTheSignatureOnlyWhenItsChecksumsAreKnown)
{
    // The "server" folder holds the signed manifest; the wrapper's own folder starts empty.
    const ManifestReference server = Component("server", false, true);
    const QString signatureFile = Core::Utils::GetSignatureFilePath(server.path);
    ManifestReference reference;
    reference.path = root.Path("local/manifest.json");
    reference.url = "server/manifest.json";
    reference.signatureUrl = "server/manifest.json.sig";
    // Computed from the signature file itself, so it must come after Component() has signed the
    // manifest.
    const DataModel::CheckSum signatureChecksum = TestSupport::MakeCheckSum(
        Core::ChecksumAlgorithm::sha256, TestSupport::Sha256HexOfFile(signatureFile));
    // QFile::copy creates no folders, so the receiver could not deliver into a missing one.
    QDir().mkpath(root.Path("local"));

    const struct
    {
        const char* label;
        bool signatureChecksums;
        QStringList refused;
        QStringList requests;
        // Empty means that the load succeeds, "unsigned" selects the signature message, and other
        // text is a template whose %1 becomes the manifest's path.
        QString error;
    } cases[] = {
        {"signature and manifest", true, {}, {"server/manifest.json.sig", "server/manifest.json"}, ""},
        {"no signature checksums", false, {}, {"server/manifest.json"}, "unsigned"},
        {"signature refused",
         true,
         {"server/manifest.json.sig"},
         {"server/manifest.json.sig"},
         "Signature verification failed.\nUnable to obtain signature file for manifest %1."},
        {"manifest refused",
         true,
         {"server/manifest.json"},
         {"server/manifest.json.sig", "server/manifest.json"},
         "Failed to load manifest file.\nUnable to obtain manifest file %1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes what the row before delivered. The first row leaves a manifest and a valid
        // signature, and with them in place the second row would no longer show a missing
        // signature.
        QFile::remove(reference.path);
        QFile::remove(Core::Utils::GetSignatureFilePath(reference.path));
        // A copy for each row, so that signature checksums set for one row do not reach the next.
        ManifestReference location = reference;
        if (c.signatureChecksums) {
            location.signatureChecksums = {signatureChecksum};
        }
        // Declared before the wrapper, which is given its address, so the receiver is destroyed
        // after it.
        FolderReceiver receiver(root.Path("packages"));
        receiver.refused = c.refused;
        Wrapper wrapper(location, FileSizes());
        wrapper.SetReceiver(&receiver);
        const QString message = FailureOf(wrapper).second;
        // The order counts: the signature is requested first, and when it is refused the manifest
        // is not requested at all.
        EXPECT_EQ(receiver.requests, c.requests);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        } else if (c.error == "unsigned") {
            // Without the signature the manifest cannot be trusted.
            EXPECT_EQ(message, SignatureMessage(wrapper.GetPath()));
        } else {
            EXPECT_EQ(message, c.error.arg(wrapper.GetPath()));
        }
    }
}

TEST_F(ManifestWrapperTest, PathsAreMadeAbsoluteAndTheLocationIsKeptAsGiven)
{
    ManifestReference reference;
    reference.path = "relative/manifest.json";
    // The file does not exist; building the wrapper and asking for paths and sizes needs no load.
    Wrapper wrapper(reference, FileSizes(10, 20));
    EXPECT_EQ(wrapper.GetPath(), QDir::current().absoluteFilePath("relative/manifest.json"));
    EXPECT_EQ(wrapper.GetFolder(), QDir::current().absoluteFilePath("relative"));
    EXPECT_EQ(wrapper.GetLocation().path, "relative/manifest.json");
    EXPECT_EQ(wrapper.GetSizes(), FileSizes(10, 20));
}

} // namespace
