#pragma once

#include <QString>
#include <QStringList>

namespace BramoInstaller::TestSupport {

struct ProcessResult
{
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

/// Runs a real program to completion (30 s at most) and returns what it printed.
ProcessResult RunProcess(const QString& program, const QStringList& arguments,
                         const QString& workingDirectory = QString());

} // namespace BramoInstaller::TestSupport
