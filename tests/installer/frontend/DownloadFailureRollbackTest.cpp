// A payload download that breaks while the shipped installer installs a product from a loopback server:
// the silent run reports the failure once, rolls back what it had installed and ends only then, with no
// sanitizer report; once the server works again the same install succeeds.

#include "tests/installer/frontend/SampleJobMachine.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/SqliteCli.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

struct BrokenDownload
{
    const char* name;
    const char* payload; // below the served product folder
    HttpFault fault;
};

void PrintTo(const BrokenDownload& broken, std::ostream* out)
{
    *out << broken.name;
}

class DownloadFailureRollbackTest : public ::testing::TestWithParam<BrokenDownload>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsListening());
        ASSERT_NO_FATAL_FAILURE(machine.InstallSample());
        const QString repository =
            machine.MakeOtherProduct(QStringLiteral("served"), server.Url(QStringLiteral("/product")));
        ASSERT_FALSE(repository.isEmpty());
        server.AddFolder(QStringLiteral("/product"), repository);
        // The installer starts from the signed package manifest alone and fetches the rest.
        package = machine.Work(QStringLiteral("served-package"));
        QDir().mkpath(package);
        for (const QString& name :
             {QStringLiteral("packagemanifest.json"), QStringLiteral("packagemanifest.json.sig")}) {
            ASSERT_TRUE(QFile::copy(repository + QLatin1Char('/') + name, package + QLatin1Char('/') + name));
        }
    }
    QStringList InstalledFiles() const
    {
        QStringList files;
        QDirIterator found(machine.Path(QStringLiteral("opt/bramo-other")), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (found.hasNext()) {
            files << found.next();
        }
        return files;
    }
    QString Rows(const QString& query) const
    {
        return RunSqlite(machine.Path(QStringLiteral("var/lib/mervik/cache.db")), query)
            .join(QLatin1Char(' '));
    }
    QString UninstallEntry() const
    {
        return RunSqlite(machine.Path(QStringLiteral("var/lib/bramo/registry/machine.db")),
                         QStringLiteral("SELECT name FROM registry_keys WHERE name = 'BramoOther';"))
            .join(QLatin1Char(' '));
    }

    SampleJobMachine machine;
    LoopbackHttpServer server;
    QString package;
};

TEST_P(DownloadFailureRollbackTest, TheRunEndsAfterTheRollbackWithNothingOfTheProductLeft)
{
    const QString payload = QStringLiteral("/product/") + QLatin1String(GetParam().payload);
    server.SetFault(payload, GetParam().fault);

    const ProcessResult failed = machine.InstallOther(package, true);

    const std::string output = (failed.standardOutput + failed.standardError).toStdString();
    EXPECT_EQ(failed.exitCode, 1) << output;
    EXPECT_FALSE(failed.standardError.contains("AddressSanitizer")) << output;
    EXPECT_FALSE(failed.standardError.contains("runtime error")) << output;
    // One failure, one answer: the failed file or the lost connection, never both.
    const int answers = failed.standardOutput.count("A file could not be downloaded") +
                        failed.standardOutput.count("The connection to the download server was lost");
    EXPECT_EQ(answers, 1) << output;
    EXPECT_EQ(InstalledFiles(), QStringList()) << output;
    EXPECT_EQ(Rows(QStringLiteral("SELECT id FROM component WHERE id LIKE 'bramo.other%';")), QString());
    EXPECT_EQ(UninstallEntry(), QString());
    // The product installed before is untouched.
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM component WHERE id LIKE 'bramo.sample%';")),
              QStringLiteral("6"));

    server.SetFault(payload, HttpFault::None);
    const ProcessResult again = machine.InstallOther(package, true);
    EXPECT_EQ(again.exitCode, 0) << (again.standardOutput + again.standardError).toStdString();
    EXPECT_FALSE(InstalledFiles().isEmpty());
    EXPECT_EQ(UninstallEntry(), QStringLiteral("BramoOther"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DownloadFailureRollbackTest,
    ::testing::Values(BrokenDownload{"BodyCutShort", "bramo.other.themes/bramo.other.themes.cup",
                                     HttpFault::CloseEarly},
                      BrokenDownload{"ServerError", "bramo.other.hello.docs/bramo.other.hello.docs.tgz",
                                     HttpFault::InternalError}),
    [](const ::testing::TestParamInfo<BrokenDownload>& info) { return std::string(info.param.name); });

} // namespace
} // namespace BramoInstaller::TestSupport
