#include "core/utils/FileChecksum.h"
#include "core/exception/Exceptions.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestCheckSum.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace BramoInstaller;
using namespace BramoInstaller::Core;
using TestSupport::MakeCheckSum;

namespace {

class FileChecksumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Larger than one read block, and not a multiple of it.
        QByteArray content(3 * (1 << 20) + 12345, '\0');
        QRandomGenerator generator(42);
        for (char& byte : content) {
            byte = static_cast<char>(generator.bounded(256));
        }
        path = dir.filePath("payload.bin");
        TestSupport::WriteFile(path, content);
    }

    // The digest as the system's own coreutils tool prints it.
    QString ToolDigest(const char* tool) const { return ToolDigest(tool, path); }
    static QString ToolDigest(const char* tool, const QString& path)
    {
        const TestSupport::ProcessResult result = TestSupport::RunProcess(QString::fromLatin1(tool), {path});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        return QString::fromLatin1(result.standardOutput.split(' ').value(0));
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(FileChecksumTest, AgreesWithCoreutils)
{
    const struct
    {
        const char* tool;
        QCryptographicHash::Algorithm algorithm;
    } cases[] = {{"sha256sum", QCryptographicHash::Sha256},
                 {"sha384sum", QCryptographicHash::Sha384},
                 {"sha512sum", QCryptographicHash::Sha512}};
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::CalculateFileHash(path, c.algorithm), ToolDigest(c.tool)) << c.tool;
    }
}

// Files end anywhere in a read block: one byte, just short of a page or a block, exactly on one, just past.
TEST_F(FileChecksumTest, OpenFilesOfEverySizeAroundTheReadBlocksAgreeWithCoreutils)
{
    QFile source(path);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray content = source.readAll();
    for (const qint64 size : {1, 4095, 4096, 65537, 262143, 262144, 262145, 524289, 1048575, 1048577}) {
        const QString part = dir.filePath(QStringLiteral("part-%1.bin").arg(size));
        TestSupport::WriteFile(part, content.left(size));
        const QString expected = ToolDigest("sha256sum", part);
        QFile file(part);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        // The check reads the whole file wherever the file stands.
        ASSERT_TRUE(file.seek(size / 2));
        EXPECT_TRUE(
            Utils::VerifyOpenFileChecksum(part, file, {MakeCheckSum(ChecksumAlgorithm::sha256, expected)}))
            << size;
        EXPECT_EQ(Utils::CalculateFileHash(part, QCryptographicHash::Sha256), expected) << size;
    }
}

TEST_F(FileChecksumTest, OnlyTheStrongestListedChecksumDecides)
{
    const QString sha256 = ToolDigest("sha256sum");
    const QString sha512 = ToolDigest("sha512sum");
    const QString wrong256 = QString(64, QLatin1Char('0'));
    const QString wrong512 = QString(128, QLatin1Char('0'));
    const auto c256 = [](const QString& v) {
        return MakeCheckSum(ChecksumAlgorithm::sha256, v);
    };
    const auto c512 = [](const QString& v) {
        return MakeCheckSum(ChecksumAlgorithm::sha512, v);
    };

    EXPECT_TRUE(Utils::VerifyFileChecksum(path, {c256(wrong256), c512(sha512)}));
    EXPECT_FALSE(Utils::VerifyFileChecksum(path, {c256(sha256), c512(wrong512)}));
    EXPECT_TRUE(Utils::VerifyFileChecksum(path, {c512(sha512), c512(wrong512)}));
    EXPECT_FALSE(Utils::VerifyFileChecksum(path, {c512(wrong512), c512(sha512)}));
    EXPECT_TRUE(Utils::VerifyFileChecksum(path, {c256(sha256.toUpper())}));
}

TEST_F(FileChecksumTest, OneChangedByteFails)
{
    const QList<DataModel::CheckSum> listed = {
        MakeCheckSum(ChecksumAlgorithm::sha256, ToolDigest("sha256sum"))};
    ASSERT_TRUE(Utils::VerifyFileChecksum(path, listed));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(2 * (1 << 20) + 7));
    char byte = 0;
    ASSERT_TRUE(file.getChar(&byte));
    ASSERT_TRUE(file.seek(2 * (1 << 20) + 7));
    ASSERT_TRUE(file.putChar(static_cast<char>(byte ^ 0x01)));
    file.close();
    EXPECT_FALSE(Utils::VerifyFileChecksum(path, listed));
}

TEST_F(FileChecksumTest, EdgeCasesNeverThrow)
{
    const QString missing = dir.filePath("missing.bin");
    EXPECT_TRUE(Utils::VerifyFileChecksum(missing, {}));
    EXPECT_FALSE(Utils::VerifyFileChecksum(missing, {MakeCheckSum(ChecksumAlgorithm::sha256, "abc")}));
    EXPECT_FALSE(Utils::VerifyFileChecksum(path, {MakeCheckSum(static_cast<ChecksumAlgorithm>(3), "abc")}));

    const QString empty = dir.filePath("empty.bin");
    TestSupport::WriteFile(empty, QByteArray());
    EXPECT_TRUE(Utils::VerifyFileChecksum(
        empty, {MakeCheckSum(ChecksumAlgorithm::sha256,
                             "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855")}));
}

TEST_F(FileChecksumTest, CalculationAndComparisonReportTheirFailures)
{
    try {
        Utils::CalculateFileHash(dir.filePath("nope"), QCryptographicHash::Sha256);
        ADD_FAILURE();
    } catch (const IO::FileNotFoundException& e) {
        EXPECT_EQ(e.GetMessage(), "Cannot check checksum of non-existing file.");
        EXPECT_EQ(e.GetFilePath(), dir.filePath("nope"));
    }
    try {
        Utils::CompareFileChecksum(path, static_cast<ChecksumAlgorithm>(3), "abc");
        ADD_FAILURE();
    } catch (const CoreException& e) {
        EXPECT_EQ(e.GetMessage(), "<AsQtHashAlgorithm>: Checksum algorithm 3 is not supported.");
    }
}

TEST(CheckSumRecord, RejectsValuesThatAreNotLettersAndDigits)
{
    for (const char* bad : {"", "ab cd", "ab:cd", "abc-"}) {
        try {
            MakeCheckSum(ChecksumAlgorithm::sha256, QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const LogicErrorException& e) {
            EXPECT_EQ(e.GetMessage(),
                      QStringLiteral("Incorrect checkSum format: ") + QString::fromLatin1(bad));
        }
    }
    EXPECT_EQ(MakeCheckSum(ChecksumAlgorithm::sha512, "XYZ123").GetValue(), "XYZ123");
}

TEST(StrongestCheckSum, PicksTheGreatestAlgorithmAndTheFirstOnATie)
{
    const QList<DataModel::CheckSum> list = {
        MakeCheckSum(ChecksumAlgorithm::sha384, "a"), MakeCheckSum(ChecksumAlgorithm::sha512, "b"),
        MakeCheckSum(ChecksumAlgorithm::sha512, "c"), MakeCheckSum(ChecksumAlgorithm::sha256, "d")};
    ASSERT_NE(Utils::GetStrongestCheckSum(list), nullptr);
    EXPECT_EQ(Utils::GetStrongestCheckSum(list)->GetValue(), "b");
    EXPECT_EQ(Utils::GetStrongestCheckSum({}), nullptr);
}
