#include "core/download/UrlReplacement.h"
#include "tests/core/download/DownloadFixture.h"

using namespace BramoInstaller::Core::DownloadManager;
using namespace BramoInstaller::TestSupport;

namespace {

class UrlReplacementTest : public DownloadFixture
{
};

TEST_F(UrlReplacementTest, OnlyHttpsReplacementsAreTaken)
{
    struct Case
    {
        QString replacement;
        bool taken;
    };
    const QList<Case> cases = {
        {QStringLiteral("http://mirror.test/"), false}, {QStringLiteral("HTTP://mirror.test/"), false},
        {QStringLiteral("Http://mirror.test/"), false}, {QStringLiteral("ftp://mirror.test/"), false},
        {QStringLiteral("mirror.test/"), false},        {QStringLiteral("https://mirror.test/"), true},
        {QStringLiteral("HTTPS://mirror.test/"), true},
    };
    for (const Case& item : cases) {
        UrlReplacement::Clear();
        EXPECT_EQ(UrlReplacement::Add(QStringLiteral("https://origin.test/"), item.replacement), item.taken)
            << item.replacement.toStdString();
        const QString url = UrlReplacement::Apply(QStringLiteral("https://origin.test/a.bin"));
        EXPECT_EQ(url, item.taken ? item.replacement + QStringLiteral("a.bin")
                                  : QStringLiteral("https://origin.test/a.bin"));
    }
    EXPECT_EQ(CountLogLines(
                  QStringLiteral("DownloadManager skip url replacement 'http://mirror.test/', as it starts "
                                 "with http://.")),
              1);
}

TEST_F(UrlReplacementTest, TheFirstPatternInOrderReplacesEveryOccurrence)
{
    ASSERT_TRUE(UrlReplacement::Add(QStringLiteral("b.test"), QStringLiteral("https://second")));
    ASSERT_TRUE(UrlReplacement::Add(QStringLiteral("a.test"), QStringLiteral("https://first")));
    EXPECT_EQ(UrlReplacement::Apply(QStringLiteral("x/a.test/b.test/a.test")),
              QStringLiteral("x/https://first/b.test/https://first"));
    EXPECT_EQ(UrlReplacement::Apply(QStringLiteral("x/A.TEST/")), QStringLiteral("x/A.TEST/"));
    ASSERT_TRUE(UrlReplacement::Add(QStringLiteral("a.test"), QStringLiteral("https://again")));
    EXPECT_EQ(UrlReplacement::Apply(QStringLiteral("a.test")), QStringLiteral("https://again"));
}

} // namespace
