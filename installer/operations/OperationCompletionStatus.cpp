#include "installer/operations/OperationCompletionStatus.h"

#include "installer/operations/ConvertEnumToString.h"

namespace BramoInstaller::InstallClient::Operations {

const QHash<QString, int>& OperationCompletionStatusNames()
{
    static const QHash<QString, int> names{
        {QStringLiteral("Success"), 0},
        {QStringLiteral("Fail"), 1},
        {QStringLiteral("SuccessWithFail"), 2},
        {QStringLiteral("Cancel"), 3},
    };
    return names;
}

QString OperationCompletionStatusToString(OperationCompletionStatus status)
{
    return ConvertEnumToString(static_cast<int>(status), OperationCompletionStatusNames());
}

namespace {
// The table is whole and the type can travel through queued connections before main runs.
const bool statusReady = !OperationCompletionStatusNames().isEmpty() &&
                         qRegisterMetaType<OperationCompletionStatus>("OperationCompletionStatus") != 0;
} // namespace

} // namespace BramoInstaller::InstallClient::Operations
