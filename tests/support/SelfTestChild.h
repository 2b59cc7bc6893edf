#pragma once

#include "tests/support/ChildProcess.h"

#include <QHash>
#include <QString>

namespace BramoInstaller::TestSupport {

/// True inside a child started by RunTestInChild: tests meant only for the child skip otherwise.
bool IsTestChild();

/// Runs one test of this test program again in a child process, with BRAMO_TEST_CHILD set and the extra
/// variables added. With asNobody, a root parent starts the child as the unprivileged user "nobody"
/// (setpriv), so rights checks meet the refusals an ordinary user meets; an unprivileged parent already
/// is one and starts the child as itself.
ProcessResult RunTestInChild(const QString& testName, bool asNobody,
                             const QHash<QString, QString>& extraEnvironment = {});

/// RunTestInChild (as this user) with fullFolder, which must exist, covered by a full volume (FullVolume).
ProcessResult RunTestInChildOnFullVolume(const QString& fullFolder, const QString& testName,
                                         const QHash<QString, QString>& extraEnvironment = {});

/// True when the child ran the test and it passed.
bool ChildTestPassed(const ProcessResult& result);

} // namespace BramoInstaller::TestSupport
