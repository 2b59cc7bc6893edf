#pragma once

#include "core/platform/RegistryValue.h"
#include "packagemanager/sequence/BaseSequenceStep.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

namespace BramoInstaller::PackageManager::Sequence {

/// The shared work of the Add/Remove Programs steps. Several packages of one product share one entry:
/// its value "RelatedPackages" lists the object ids of the packages that contributed to it, and the entry
/// goes only with the last of them. The entry lies under the machine's Uninstall key when the process has
/// administrator rights, else under the current user's.
class ARPStep : public BaseSequenceStep
{
public:
    ARPStep(DataManager* data, const QString& name);

protected:
    /// What RemoveEntry took away, kept so that a rolled-back removal can put it back.
    struct RemovedEntry
    {
        bool changed = false;
        QList<Platform::RegistryValue> values;
        QString iconPath;
        QByteArray iconContent;
        bool iconDeleted = false;
    };

    /// Adds the run's package to its entry and writes every value afresh; false (logged) on failure.
    bool AddEntry();
    /// Takes the run's package out of its entry, deleting the entry and its icon copy with the last
    /// package; false (logged) on failure. When removed is given, it receives what was changed.
    bool RemoveEntry(RemovedEntry* removed = nullptr);
    /// Puts back what RemoveEntry took away; false (logged) on failure.
    bool RestoreEntry(const RemovedEntry& removed);

    /// Adds one value to the batch the step writes, logging it.
    static void SetValue(QList<Platform::RegistryValue>& values, const Platform::RegistryValue& value);

    void LogCompleted(bool success) const;

private:
    struct Location
    {
        Platform::RegistryHive hive;
        /// Below the hive.
        QString key;
        /// The hive's name, a backslash and the key: the text the log lines name.
        QString fullPath;
        QString entryKey;
    };

    Location EntryLocation() const;
    /// Resolves the [variables] with the package variables; logs and keeps what it can when that fails.
    QString Resolve(const QString& text) const;
    /// The resolved CommonApplicationData folder; empty when it is not defined.
    QString CommonApplicationData() const;
    QString IconFolder(const QString& entryKey) const;
    QString CopyIcon(const QString& source, const QString& entryKey) const;
    QSet<QString> ReadRelatedPackages(const Location& location) const;
    QList<Platform::RegistryValue> EntryValues(const QString& icon, const QSet<QString>& related) const;
    quint32 ArpSize(bool resolve) const;
    QString InstanceId() const;
};

} // namespace BramoInstaller::PackageManager::Sequence
