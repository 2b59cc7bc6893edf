#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TempSystemRoot.h"

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

/// The built Mervik program, run as a child process on a temporary machine whose temporary folder (and so
/// the default log folder) lies inside the machine.
class MervikRun
{
public:
    MervikRun();

    static QString Program();
    ProcessResult Run(const QStringList& arguments);
    /// The text of the newest package-manager log below the temporary folder; empty when there is none.
    QString LatestLog() const;

    TempSystemRoot& Machine() { return machine; }
    const TempSystemRoot& Machine() const { return machine; }

private:
    TempSystemRoot machine;
};

} // namespace BramoInstaller::TestSupport
