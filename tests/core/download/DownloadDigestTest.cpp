/*
 * Checks the digest that a list download reports against one computed here from the content the
 * server was given. Each case puts two jobs into one list: the file under test, with an algorithm
 * and perhaps a server fault, and a plain job that asks for no digest. The file on disk is
 * compared with the content first, so the digest of that content can then stand for the digest of
 * the file. The fixture's log tells whether the digest was computed during writing or given up.
 */
#include "core/download/DownloadManager.h"
#include "tests/core/download/DownloadFixture.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestContent.h"

#include <QCryptographicHash>
#include <QFile>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;

namespace {

using Manager = BramoInstaller::Core::DownloadManager::DownloadManager;
constexpr qint64 MiB = 1024 * 1024;

struct DigestCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    qint64 size;
    ChecksumAlgorithm algorithm;
    HttpFault fault;
    int times;        // requests the fault hits; -1 for all
    bool mayFallBack; // a range fetched again may leave the file without a digest, never with a wrong one
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DigestCase; without it a failure would print the struct as raw bytes.
void PrintTo(const DigestCase& item, std::ostream* out)
{
    *out << item.name;
}

// Gives lower-case hex. An algorithm other than SHA-512 and SHA-384 falls through to SHA-256, so a
// case with a further algorithm needs a branch here first.
QString HexDigest(const QByteArray& data, ChecksumAlgorithm algorithm)
{
    const QCryptographicHash::Algorithm qt =
        algorithm == ChecksumAlgorithm::sha512   ? QCryptographicHash::Sha512
        : algorithm == ChecksumAlgorithm::sha384 ? QCryptographicHash::Sha384
                                                 : QCryptographicHash::Sha256;
    return QString::fromLatin1(QCryptographicHash::hash(data, qt).toHex());
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DownloadDigestTest : public DownloadFixture, public ::testing::WithParamInterface<DigestCase>
{
};

// The digest a download reports is the digest of the file it leaves, whatever order its ranges came in and
// however the server sent them; a job that asks for none gets none.
TEST_P(DownloadDigestTest, TheReportedDigestIsThatOfTheFileWritten)
{
    const DigestCase& item = GetParam();
    LoopbackHttpServer server;
    const QByteArray content = MakeContent(item.size, 3);
    server.AddFile(QStringLiteral("/f.bin"), content);
    // left() returns the whole array when it is shorter, so this file has 1000 bytes in
    // BelowOneBlock and 100000 in OneRange.
    server.AddFile(QStringLiteral("/plain.bin"), content.left(100000));
    if (item.fault != HttpFault::None) {
        server.SetFault(QStringLiteral("/f.bin"), item.fault, item.times);
    }
    Job job{server.Url(QStringLiteral("/f.bin")), Path(QStringLiteral("f.bin"))};
    job.digest = item.algorithm;
    const Job plain{server.Url(QStringLiteral("/plain.bin")), Path(QStringLiteral("plain.bin"))};
    Manager manager;

    ListRun run(manager.GetFilesAsync({job, plain}));
    ASSERT_TRUE(run.WaitFinished());
    ASSERT_EQ(run.LastCode(), RC_OK);
    ASSERT_EQ(run.jobs.size(), 2);
    EXPECT_EQ(ReadAll(job.path), content);
    // Completions are matched by job, not by position, because the two files may finish in either
    // order.
    for (const auto& [reported, response] : run.jobs) {
        EXPECT_EQ(response.code, RC_OK);
        if (reported == plain) {
            EXPECT_TRUE(response.digest.isEmpty());
        } else if (item.mayFallBack && response.digest.isEmpty()) {
            EXPECT_EQ(CountLogLines(
                          QStringLiteral("Digest of '%1' is not computed while downloading").arg(job.path)),
                      1);
        } else {
            EXPECT_EQ(response.digest, HexDigest(content, item.algorithm));
            // An empty file logs no such line, yet its digest must still be that of zero bytes.
            EXPECT_EQ(
                CountLogLines(
                    QStringLiteral("Download file '%1': digest computed while writing: yes.").arg(job.path)),
                item.size == 0 ? 0 : 1);
        }
    }
}

// ThreeRanges has 2 * 8 MiB + 4097 = 16781313 bytes: two full spans of 8 MiB and a short tail.
// ARangeCutOnce alone may fall back, as its fault makes one request end early.
INSTANTIATE_TEST_SUITE_P(
    Downloads, DownloadDigestTest,
    ::testing::Values(
        DigestCase{"Empty", 0, ChecksumAlgorithm::sha256, HttpFault::None, -1, false},
        DigestCase{"BelowOneBlock", 1000, ChecksumAlgorithm::sha256, HttpFault::None, -1, false},
        DigestCase{"OneRange", 3 * MiB + 17, ChecksumAlgorithm::sha256, HttpFault::None, -1, false},
        DigestCase{"ThreeRanges", 2 * 8 * MiB + 4097, ChecksumAlgorithm::sha256, HttpFault::None, -1, false},
        DigestCase{"ThreeRangesSha512", 2 * 8 * MiB + 1, ChecksumAlgorithm::sha512, HttpFault::None, -1,
                   false},
        DigestCase{"RangesIgnored", 9 * MiB, ChecksumAlgorithm::sha384, HttpFault::IgnoreRange, -1, false},
        DigestCase{"NoLength", 3 * MiB + 5, ChecksumAlgorithm::sha256, HttpFault::NoContentLength, -1, false},
        DigestCase{"ARangeCutOnce", 2 * 8 * MiB + 9, ChecksumAlgorithm::sha256, HttpFault::CloseEarly, 1,
                   true}),
    [](const ::testing::TestParamInfo<DigestCase>& info) { return std::string(info.param.name); });

} // namespace
