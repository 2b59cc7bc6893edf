/*
 * Checks payload files against the digests listed for them, using the coreutils digest programs as
 * an independent reference. The fixture writes two small files, a test obtains a digest for one of
 * them, wraps it in payload entries and passes these to the verifier with the paths to check. Two
 * lists therefore decide a result: a path is verified when it is asked for and also has a payload
 * entry, and a path without an entry passes.
 */
#include "core/utils/FileChecksum.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TestPayload.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;
using TestSupport::MakeCheckSum;
using TestSupport::MakePayload;

namespace {

class FileIntegrityTest : public ::testing::Test
{
protected:
    // A failed ASSERT here also keeps the test body from running, so tests can rely on both files
    // being written to a valid folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        TestSupport::WriteFile(dir.filePath("bin/prerequisite.sh"), "#!/bin/sh\nexit 0\n");
        TestSupport::WriteFile(dir.filePath("certificates/root.cer"), QByteArray(5000, 'c'));
    }

    // What coreutils prints for the file.
    QString ToolDigest(const char* tool, const QString& relative) const
    {
        // The tools print the digest, then a space and the file name, so the first field is the
        // digest. The exit code is checked with EXPECT because gtest's fatal assertions need a
        // function returning void.
        const TestSupport::ProcessResult result = TestSupport::RunProcess(tool, {dir.filePath(relative)});
        EXPECT_EQ(result.exitCode, 0);
        return QString::fromLatin1(result.standardOutput.split(' ').value(0));
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FileIntegrityTest, AgreesWithCoreutilsInEitherLetterCase)
{
    const struct
    {
        const char* tool;
        ChecksumAlgorithm algorithm;
    } cases[] = {{"sha256sum", ChecksumAlgorithm::sha256},
                 {"sha384sum", ChecksumAlgorithm::sha384},
                 {"sha512sum", ChecksumAlgorithm::sha512}};
    // Three algorithms in two letter cases give six rounds, each with an accepted and a refused
    // digest.
    for (const auto& c : cases) {
        for (const bool upper : {false, true}) {
            // The tools print lower-case hex, so the upper-case round shows that the comparison
            // ignores letter case.
            QString digest = ToolDigest(c.tool, "bin/prerequisite.sh");
            digest = upper ? digest.toUpper() : digest;
            const QList<DataModel::Payload> payloads{
                MakePayload("bin/prerequisite.sh", {MakeCheckSum(c.algorithm, digest)})};
            // "--quiet" matches no payload and is passed over, so plain arguments may stand in the
            // list beside file paths.
            EXPECT_TRUE(Utils::VerifyFilesIntegrity(dir.path(), payloads, {"bin/prerequisite.sh", "--quiet"}))
                << c.tool << upper;
            // The same file named by its absolute path, or through a detour, is the same key.
            EXPECT_TRUE(Utils::VerifyFilesIntegrity(dir.path(), payloads,
                                                    {dir.filePath("certificates/../bin/prerequisite.sh")}));

            QString wrong = digest;
            // Swaps the first digit for a different one: "3f..." becomes "0f...", and "0f..."
            // becomes "1f...". The length and the hex form stay valid, so the refusal can only
            // come from the differing digest.
            wrong[0] = wrong[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
            const QList<DataModel::Payload> tampered{
                MakePayload("bin/prerequisite.sh", {MakeCheckSum(c.algorithm, wrong)})};
            EXPECT_FALSE(Utils::VerifyFilesIntegrity(dir.path(), tampered, {"bin/prerequisite.sh"}))
                << c.tool;
        }
    }
}

TEST_F(FileIntegrityTest, OnlyListedPathsAreChecked)
{
    const QString digest = ToolDigest("sha256sum", "certificates/root.cer");
    const QList<DataModel::Payload> payloads{
        MakePayload("certificates/root.cer", {MakeCheckSum(ChecksumAlgorithm::sha256, digest)}),
        MakePayload("certificates/missing.cer", {MakeCheckSum(ChecksumAlgorithm::sha256, digest)})};

    // Without payloads there is nothing to compare with, so the call succeeds.
    EXPECT_TRUE(Utils::VerifyFilesIntegrity(dir.path(), {}, {"certificates/root.cer"}));
    // The payload list names a file that is absent from disk, yet this passes because that file
    // was not asked for.
    EXPECT_TRUE(Utils::VerifyFilesIntegrity(dir.path(), payloads, {"bin/prerequisite.sh"}));
    // Letter case counts: this names no listed payload, so it passes unchecked.
    EXPECT_TRUE(Utils::VerifyFilesIntegrity(dir.path(), payloads, {"Certificates/Root.cer"}));

    TestSupport::LogCapture log;
    // The first path matches its digest; the second has an entry but no file, and that alone fails
    // the whole call.
    EXPECT_FALSE(Utils::VerifyFilesIntegrity(dir.path(), payloads,
                                             {"certificates/root.cer", "certificates/missing.cer"}));
    EXPECT_TRUE(log.Contains("does not exist.")) << log.Lines().join('\n').toStdString();
}

TEST_F(FileIntegrityTest, ListedFileWithoutChecksumsFails)
{
    // Having an entry makes the file subject to checking, so an empty checksum list is a failure
    // and not a free pass.
    const QList<DataModel::Payload> payloads{MakePayload("bin/prerequisite.sh", {})};
    TestSupport::LogCapture log;
    EXPECT_FALSE(Utils::VerifyFilesIntegrity(dir.path(), payloads, {"bin/prerequisite.sh"}));
    EXPECT_TRUE(log.Contains("no integrity checkers present in manifest."))
        << log.Lines().join('\n').toStdString();
    // A manifest, which must then carry a signature, still passes without checksums.
    EXPECT_TRUE(Utils::VerifyFileChecksum(dir.filePath("bin/prerequisite.sh"), {}));
    // The same file and the same empty list are refused by the variant that demands a checksum.
    EXPECT_FALSE(Utils::VerifyRequiredFileChecksum(dir.filePath("bin/prerequisite.sh"), {}));
}

TEST_F(FileIntegrityTest, LaterPayloadWithTheSameFileReplacesTheEarlier)
{
    const QString digest = ToolDigest("sha512sum", "bin/prerequisite.sh");
    // Both spellings reduce to one file. The first digest has the right length for SHA-512, 128
    // hex digits for 512 bits, but the wrong value, so success means that the second entry was the
    // one used.
    const QList<DataModel::Payload> payloads{
        MakePayload("bin/prerequisite.sh", {MakeCheckSum(ChecksumAlgorithm::sha512, QString(128, 'a'))}),
        MakePayload("bin/./prerequisite.sh", {MakeCheckSum(ChecksumAlgorithm::sha512, digest)})};
    EXPECT_TRUE(Utils::VerifyFilesIntegrity(dir.path(), payloads, {"bin/prerequisite.sh"}));
}
