#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

namespace BramoInstaller::InstallClient::Operations {

/// How one operation's execution or rollback ended.
enum class OperationCompletionStatus : int
{
    Success = 0,
    /// The executor starts rolling back.
    Fail = 1,
    /// The step finished with a non-fatal failure; the run goes on and ends as SuccessWithFail.
    SuccessWithFail = 2,
    Cancel = 3,
};

/// Process-wide table from each status's name to its value, filled before main and never changed.
const QHash<QString, int>& OperationCompletionStatusNames();

/// The status's name; throws Core::CoreException for a value the table lacks.
QString OperationCompletionStatusToString(OperationCompletionStatus status);

} // namespace BramoInstaller::InstallClient::Operations

Q_DECLARE_METATYPE(BramoInstaller::InstallClient::Operations::OperationCompletionStatus)
