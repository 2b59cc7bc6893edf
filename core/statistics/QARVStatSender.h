#pragma once

#include "core/statistics/ConsentStatus.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace BramoInstaller::Core::Stat {

/// Reports a run's installation data through the usage-data library: loads "libqarv.so" from the
/// program's own folder by its absolute path, registers one collector per installed component, records
/// the metric "legacyInstallData" for each and, when destroyed, releases the collectors and unloads the
/// library. Made on the stack for one sending; the library sends on threads of its own and nobody waits.
class QARVStatSender
{
public:
    /// Loads the library from the program's folder.
    QARVStatSender();
    /// Loads the library from the given folder, which must be absolute.
    explicit QARVStatSender(const QString& libraryFolder);
    ~QARVStatSender();
    QARVStatSender(const QARVStatSender&) = delete;
    QARVStatSender& operator=(const QARVStatSender&) = delete;

    /// Records the fields once for every distinct, non-empty component name when the user's consent is
    /// Yes; nothing is registered otherwise. Never throws. Answers how many metrics the library accepted,
    /// 0 when nothing was handed over (so a caller need not wait for anything).
    int Send(const QMap<QString, QString>& fields, const QStringList& components, ConsentStatus consent);

    /// BRAMO_STATISTICS_DISABLE or BRAMO_SUPPRESS_INTERNET_CONNECTION is "1" or "true" in any letter case.
    static bool IsSendingDisabled();
    /// Loads "<folder>/libqarv.so" and takes its function table; true when both are there (also when they
    /// already were).
    static bool LoadLibrary(const QString& folder);
    /// Releases every collector, unloads the library and drops its function table.
    static void Unload();
    /// Whether a function table is held (it is only while the library is loaded).
    static bool HasFunctionTable();

private:
    int SendLoaded(const QMap<QString, QString>& fields, const QStringList& components);

    QString name;
    QString libraryFolder;
    QString productId;
};

} // namespace BramoInstaller::Core::Stat
