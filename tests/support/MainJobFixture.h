#pragma once

#include "tests/support/ChildProcess.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

/// A test of scripts/run-main-job.sh over the built programs, in a work folder of its own that holds the
/// job's repository, its system root "root", its temporary folder "tmp" and the user's home "user".
class MainJobFixture : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(work.isValid()); }

    /// Runs the job with the action and options.
    ProcessResult RunJob(const QString& action, const QStringList& options = {});
    /// Runs the job and fails the test unless it ended with 0; the output is kept in lastOutput.
    bool RunJobSucceeds(const QString& action, const QStringList& options = {});
    /// A path below the job's system root.
    QString Path(const QString& relative) const;
    /// The files below a folder of the system root, relative to it and sorted.
    QStringList FilesBelow(const QString& relative) const;
    /// The home folder the job runs with, outside the base folders it sets (XDG_*, below "home").
    QString UserHome() const { return work.filePath(QStringLiteral("user")); }

    QTemporaryDir work;
    QString lastOutput;
};

} // namespace BramoInstaller::TestSupport
