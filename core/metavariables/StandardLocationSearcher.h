#pragma once

#include "core/metavariables/ISearcher.h"
#include "core/platform/ShellFolders.h"

#include <QMap>
#include <QStandardPaths>

namespace BramoInstaller::MetaVariables {

/// Answers the folder variables: the user's standard locations, the temporary folder, the effective
/// home and the system drive, and the shell's well-known folders (Platform::ShellFolder).
class StandardLocationSearcher : public ISearcher
{
public:
    explicit StandardLocationSearcher(MetaVariablesManager* environment);
    ~StandardLocationSearcher() override;

    /// The requested folder only; nothing for a name the searcher does not know.
    QHash<QString, QVariant> Execute(const QString& variableName) override;

private:
    QMap<QString, Platform::ShellFolder> knownFolders;
    QMap<QString, QStandardPaths::StandardLocation> standardLocations;
};

} // namespace BramoInstaller::MetaVariables
