#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QProcess;

namespace BramoInstaller::TestSupport {

/// Starts the program as the leader of a process group of its own, as a shell starts a job: a signal to
/// the group (what a terminal's Ctrl-C sends) reaches it and everything it starts, and nothing of the test.
void StartInOwnProcessGroup(QProcess& process, const QString& program, const QStringList& arguments);

/// The processes that the process started and that still exist, by id.
QList<qint64> ChildProcessIds(qint64 pid);

/// Whether any process of the group still exists.
bool ProcessGroupExists(qint64 group);

} // namespace BramoInstaller::TestSupport
