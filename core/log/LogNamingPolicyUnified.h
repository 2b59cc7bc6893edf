#pragma once

#include "core/log/ILogNamingPolicy.h"

namespace BramoInstaller::Core {

/// Builds one time-stamped name per run: [name.][base name.]<timestamp><three digits>.log, in the log
/// directory, or in a folder per run below the temporary folder, or in "BramoInstaller" below it.
class LogNamingPolicyUnified : public ILogNamingPolicy
{
public:
    explicit LogNamingPolicyUnified(const QString& name);

    void SetLogDirectory(const QString& directory);
    void SetLogFolderPrefix(const QString& prefix);

    std::unique_ptr<ILogNamingPolicy> Clone() const override;
    QString BuildPath(const QString& path) const override;

private:
    QString defaultFolder;
    QString logDirectory;
    QString logFolderPrefix;
    QString name;
    QString timestamp;
};

} // namespace BramoInstaller::Core
