#include "core/utils/RunningProcesses.h"

#include "core/log/Log.h"
#include "core/platform/ProcessTable.h"
#include "core/platform/Role.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace BramoInstaller::Core::Utils {

namespace {

const QString debugPrivilege = QStringLiteral("SeDebugPrivilege");

void MatchProcess(const Platform::ProcessInfo& process, const QStringList& names,
                  QList<ProcessEntry>& entries)
{
    if (!process.imagePath.isEmpty()) {
        if (names.contains(process.imagePath)) {
            entries.append({process.imagePath, process.owner, process.processId});
            return;
        }
        for (const QString& name : names) {
            if (process.imagePath.contains(name)) {
                entries.append({process.imagePath, process.owner, process.processId});
            }
        }
        return;
    }
    if (process.executableName.isEmpty()) {
        return;
    }
    // Only a name's file name can be the process's: a short name such as "sh" lies inside many a folder's
    // name. The kernel keeps the first 15 characters of a name that no command line gives.
    constexpr qsizetype kernelNameLength = 15;
    for (const QString& name : names) {
        const QString file = QFileInfo(name).fileName();
        if (file == process.executableName ||
            (process.executableName.size() == kernelNameLength && file.startsWith(process.executableName))) {
            // Without a readable image the owner is not trusted either.
            entries.append({process.executableName, QString(), process.processId});
            return;
        }
    }
}

} // namespace

QList<ProcessEntry> GetRunningProcesses(const QStringList& names)
{
    const quint32 self = static_cast<quint32>(QCoreApplication::applicationPid());
    if (!SetTokenPrivilege(self, debugPrivilege, true)) {
        LogWarning(QStringLiteral("The privilege 'SE_DEBUG_NAME' is not set, try without privilege..."));
    }
    QList<ProcessEntry> entries;
    for (const Platform::ProcessInfo& process : Platform::ProcessTable::Snapshot()) {
        MatchProcess(process, names, entries);
    }
    SetTokenPrivilege(self, debugPrivilege, false);
    return entries;
}

QStringList GetRunningProcessesByName(const QString& name)
{
    QStringList paths;
    for (const ProcessEntry& entry : GetRunningProcesses({name})) {
        paths.append(entry.path);
    }
    return paths;
}

bool SetTokenPrivilege(quint32 processId, const QString& privilegeName, bool enable)
{
    Q_UNUSED(privilegeName);
    Q_UNUSED(enable);
    if (processId == 0) {
        return false;
    }
    if (!Platform::Role::IsRoot()) {
        LogWarning(QStringLiteral("The token does not have the specified privilege."));
        return false;
    }
    return true;
}

QString GetCurrentUserName()
{
    const QString name = Platform::Role::CurrentUserName();
    if (name.isEmpty()) {
        LogError(QStringLiteral("Cannot return the current user name..."));
    }
    return name;
}

QStringList GetApplicationArguments()
{
    QStringList arguments;
    for (const QString& argument : QCoreApplication::arguments()) {
        arguments.append(QString::fromUtf8(argument.toLocal8Bit()));
    }
    return arguments;
}

QStringList ArgumentsFromUtf8(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromUtf8(argv[i]));
    }
    return arguments;
}

} // namespace BramoInstaller::Core::Utils
