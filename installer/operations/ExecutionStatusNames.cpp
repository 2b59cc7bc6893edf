/*
 * Keeps the names of ExecutionStatus in one shared table and turns a status into its name by
 * searching that table for the value.
 */
#include "installer/operations/ExecutionStatusNames.h"

#include "installer/operations/ConvertEnumToString.h"

namespace BramoInstaller::InstallClient {

const QHash<QString, int>& ExecutionStatusNames()
{
    // Built on the first call, so static initialisers elsewhere also get it filled. The numbers
    // must match the enum, which is compared as an integer: 4 gives "SuccessWithFail".
    static const QHash<QString, int> names{
        {QStringLiteral("Unknown"), 0},         {QStringLiteral("Success"), 1},
        {QStringLiteral("Rollback"), 2},        {QStringLiteral("Fail"), 3},
        {QStringLiteral("SuccessWithFail"), 4}, {QStringLiteral("Cancel"), 5},
    };
    return names;
}

QString ExecutionStatusToString(ExecutionStatus status)
{
    return ConvertEnumToString(static_cast<int>(status), ExecutionStatusNames());
}

namespace {
// Whole before main runs, like every name table of the engine.
const bool executionStatusReady = !ExecutionStatusNames().isEmpty();
} // namespace

} // namespace BramoInstaller::InstallClient
