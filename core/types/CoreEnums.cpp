#include "core/types/CoreEnums.h"

#include <QMetaEnum>

namespace BramoInstaller::Core {

namespace {

QHash<QString, int> BuildReturnCodeNames()
{
    // The enumerator names are the texts of the table.
    QHash<QString, int> names;
    const QMetaEnum meta = QMetaEnum::fromType<ReturnCode>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        names.insert(QString::fromLatin1(meta.key(i)), meta.value(i));
    }
    return names;
}

QHash<QString, int> BuildInstallModeNames()
{
    return {
        {QStringLiteral("none"), 0},          {QStringLiteral("install"), 1}, {QStringLiteral("modify"), 2},
        {QStringLiteral("repair"), 3},        {QStringLiteral("remove"), 4},  {QStringLiteral("download"), 5},
        {QStringLiteral("consoleWriter"), 6}, {QStringLiteral("update"), 7},
    };
}

QString FindName(const QHash<QString, int>& table, int value)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        if (it.value() == value) {
            return it.key();
        }
    }
    return {};
}

} // namespace

// Function-local statics, so a table is whole even when another file's start-up code asks first.
const QHash<QString, int>& ReturnCodeNames()
{
    static const QHash<QString, int> names = BuildReturnCodeNames();
    return names;
}

const QHash<QString, int>& InstallModeNames()
{
    static const QHash<QString, int> names = BuildInstallModeNames();
    return names;
}

namespace {
// Fill both tables during static initialisation, before main runs.
const bool tablesReady = !ReturnCodeNames().isEmpty() && !InstallModeNames().isEmpty();
} // namespace

QString ReturnCodeToString(ReturnCode code)
{
    return FindName(ReturnCodeNames(), static_cast<int>(code));
}

QString InstallModeToString(InstallMode mode)
{
    return FindName(InstallModeNames(), static_cast<int>(mode));
}

} // namespace BramoInstaller::Core
