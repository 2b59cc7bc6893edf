#include "core/statistics/StatisticsFields.h"
#include "tests/core/statistics/StatisticsFixture.h"

#include <QThread>

#include <memory>
#include <vector>

using namespace BramoInstaller::Core::Stat;
using namespace BramoInstaller::TestSupport;

namespace {

class StatisticsFieldsTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        GetFieldsMap()->clear();
    }
    void TearDown() override
    {
        GetFieldsMap()->clear();
        StatisticsFixture::TearDown();
    }
};

TEST_F(StatisticsFieldsTest, AppendJoinsWithSemicolonsAndRegFieldReplacesTheWholeValue)
{
    RegFieldAppend({QStringLiteral("coexistenceUpgrades"), QStringLiteral("a")});
    EXPECT_EQ(FieldsSnapshot().value(QStringLiteral("coexistenceUpgrades")), QStringLiteral("a"));
    RegFieldAppend({QStringLiteral("coexistenceUpgrades"), QStringLiteral("b")});
    EXPECT_EQ(FieldsSnapshot().value(QStringLiteral("coexistenceUpgrades")), QStringLiteral("a;b"));

    RegField({QStringLiteral("coexistenceUpgrades"), QStringLiteral("c")});
    EXPECT_EQ(FieldsSnapshot().value(QStringLiteral("coexistenceUpgrades")), QStringLiteral("c"));

    // A field emptied by RegField starts a new list.
    RegField({QStringLiteral("coexistenceUpgrades"), QString()});
    RegFieldAppend({QStringLiteral("coexistenceUpgrades"), QStringLiteral("d")});
    EXPECT_EQ(FieldsSnapshot().value(QStringLiteral("coexistenceUpgrades")), QStringLiteral("d"));
}

TEST_F(StatisticsFieldsTest, AnEmptyFieldNameIsWarnedAboutAndStillStored)
{
    RegField({QString(), QStringLiteral("value")});
    RegFieldAppend({QString(), QStringLiteral("more")});

    EXPECT_EQ(FieldsSnapshot().value(QString()), QStringLiteral("value;more"));
    EXPECT_EQ(log->LeveledMessages().count(
                  QStringLiteral("WARNING : <RegField>: Register a pair of statistic with empty field [  ]")),
              2);
}

// Operations and strategies write from the worker thread while the main thread writes too.
TEST_F(StatisticsFieldsTest, WritesFromManyThreadsAtOnceLoseNothing)
{
    constexpr int threads = 8;
    constexpr int writes = 400;
    std::vector<std::unique_ptr<QThread>> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back(QThread::create([t] {
            for (int i = 0; i < writes; ++i) {
                RegFieldAppend({QStringLiteral("shared"), QString::number(t)});
                RegField({QStringLiteral("own%1_%2").arg(t).arg(i), QString::number(i)});
            }
        }));
        workers.back()->start();
    }
    for (auto& worker : workers) {
        ASSERT_TRUE(worker->wait(60000));
    }

    const QMap<QString, QString> fields = FieldsSnapshot();
    EXPECT_EQ(fields.size(), threads * writes + 1);
    const QStringList parts = fields.value(QStringLiteral("shared")).split(QLatin1Char(';'));
    ASSERT_EQ(parts.size(), threads * writes);
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(parts.count(QString::number(t)), writes);
    }
}

} // namespace
