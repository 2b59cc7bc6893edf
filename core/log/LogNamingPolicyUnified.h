#pragma once

#include "core/log/ILogNamingPolicy.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace BramoInstaller::Core {

/// Builds one time-stamped name per run: [name.][base name.]<timestamp><three digits>.log, in the log
/// directory, or in a folder per run below the temporary folder (<timestamp>.<process id>.<count>, so runs
/// of the same millisecond never share one), or in "BramoInstaller" below it.
class LogNamingPolicyUnified : public ILogNamingPolicy
{
public:
    explicit LogNamingPolicyUnified(const QString& name);

    void SetLogDirectory(const QString& directory);
    void SetLogFolderPrefix(const QString& prefix);
    /// Lengthens the name with ".<part>" (the part alone when the name is empty; nothing for an empty part),
    /// so the logs of one session's runs can be told apart. The part becomes part of a file name, so it may
    /// only hold the characters of manifest and object ids (letters, digits, { } . _ - , =); another part
    /// throws LogicErrorException "Incorrect id format: " and the part.
    void AppendName(const QString& part);
    /// The folder the log files go to: the log directory when set, else the per-run folder below the
    /// default folder when a folder prefix is set, else "BramoInstaller" below the default folder. A folder
    /// of the shared default folder that is a link or not the user's own is never written through: a
    /// fresh private folder beside it takes its place for the rest of the run.
    QString GetLogFolder() const;
    /// The lines that say which folders were replaced, for a log that was not open yet when it happened;
    /// each is given once.
    QStringList TakeNotes();

    std::unique_ptr<ILogNamingPolicy> Clone() const override;
    QString BuildPath(const QString& path) const override;

private:
    QString SharedFolder(const QString& name) const;

    struct Replacements
    {
        QHash<QString, QString> folders; // name below the default folder -> private folder used instead
        QStringList notes;
    };

    // Shared with the copies the log keeps, so that every path of the run agrees on one folder.
    std::shared_ptr<Replacements> replacements = std::make_shared<Replacements>();
    QString defaultFolder;
    QString logDirectory;
    QString logFolderPrefix;
    QString name;
    QString timestamp;
    QString runFolderName;
};

} // namespace BramoInstaller::Core
