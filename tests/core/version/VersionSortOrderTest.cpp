/*
 * Compares the ordering of numeric versions with an independent reference, the system's `sort -V`.
 * A seeded generator makes the version texts, which go through a file to the external command and,
 * separately, through Version and std::sort. The two sequences are then compared position by
 * position as versions, not as texts.
 */
#include "core/version/Version.h"
#include "tests/support/EventWait.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

using BramoInstaller::Core::Version;
using BramoInstaller::TestSupport::WriteFile;

namespace {

/// Numeric-only versions of one to four parts: small numbers that collide often, leading zeros, and
/// numbers up to the largest int.
QStringList GenerateNumericVersions(int count)
{
    // The fixed seed gives the same list on each run, so a failing position can be reproduced.
    QRandomGenerator random(20261221);
    QStringList versions;
    for (int i = 0; i < count; ++i) {
        // The upper limit of bounded is exclusive, so this gives one to four parts.
        const int parts = random.bounded(1, 5);
        QStringList numbers;
        for (int part = 0; part < parts; ++part) {
            const int kind = random.bounded(10);
            // Six in ten numbers lie in 0 to 11, two in ten get an extra leading zero, such as
            // "07" or "042", and the rest can be anything below 2147483647.
            if (kind < 6) {
                numbers << QString::number(random.bounded(12));
            } else if (kind < 8) {
                numbers << QStringLiteral("0") + QString::number(random.bounded(100));
            } else {
                numbers << QString::number(random.bounded(2147483647));
            }
        }
        versions << numbers.join(QLatin1Char('.'));
    }
    return versions;
}

QStringList SortWithSortV(const QString& listFile)
{
    QProcess sort;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the user's locale from influencing the command, while the rest of the environment,
    // PATH included, is passed on.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    sort.setProcessEnvironment(environment);
    sort.start(QStringLiteral("sort"), {QStringLiteral("-V"), listFile});
    if (!sort.waitForFinished(BramoInstaller::TestSupport::PatientWaitMs) ||
        sort.exitStatus() != QProcess::NormalExit || sort.exitCode() != 0) {
        ADD_FAILURE() << "sort -V failed: " << sort.readAllStandardError().toStdString();
        // The empty list then fails the size assertion in the caller, which ends the test before
        // any comparison.
        return {};
    }
    return QString::fromUtf8(sort.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// For versions made only of numbers, sorting by our order gives the sequence that `sort -V` gives, up to
// versions that we regard as equal (1.0 and 1.00.0), which `sort -V` merely keeps adjacent.
TEST(VersionSortOrderTest, NumericVersionsSortLikeSortV)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList generated = GenerateNumericVersions(3000);
    const QString listFile = dir.filePath(QStringLiteral("versions.txt"));
    WriteFile(listFile, generated.join(QLatin1Char('\n')).toUtf8() + '\n');

    const QStringList bySortV = SortWithSortV(listFile);
    // Must be fatal: the loop below indexes both sequences with the same position.
    ASSERT_EQ(bySortV.size(), generated.size());

    std::vector<Version> ours;
    for (const QString& text : generated) {
        ours.emplace_back(text);
    }
    std::sort(ours.begin(), ours.end());

    for (int i = 0; i < bySortV.size(); ++i) {
        // Equal versions such as 1.0 and 1.00.0 may come out in either order, so comparing the
        // texts would fail without a real difference.
        const Version expected(bySortV[i]);
        ASSERT_TRUE(ours[static_cast<size_t>(i)] == expected)
            << "position " << i << ": ours " << ours[static_cast<size_t>(i)].ToString().toStdString()
            << ", sort -V " << bySortV[i].toStdString();
        if (i > 0) {
            // Also asks our order directly about neighbours in the command's output: a later one
            // must not be less than the one before it.
            EXPECT_FALSE(expected < Version(bySortV[i - 1]))
                << bySortV[i - 1].toStdString() << " then " << bySortV[i].toStdString();
        }
    }
}
