#pragma once

#include "core/prerequisites/FixedPreRequisite.h"

namespace BramoInstaller::Core::Utils {
class LocationInstances;
} // namespace BramoInstaller::Core::Utils

namespace BramoInstaller::PreRequisiteManager {

/// A new installation goes into an empty directory (InstallDir), unless a cache database of this machine
/// already knows the directory as an installation directory; id "empty-directory", a warning.
class PreRequisiteEmptyDirectory : public FixedPreRequisite
{
public:
    /// locationInstances is not owned; the caller keeps it alive while the check runs.
    PreRequisiteEmptyDirectory(const QMap<QString, DataModel::PreRequisiteMessage>& messages,
                               Core::Utils::LocationInstances* locationInstances);

    QString GetName() const override { return QStringLiteral("Empty Install Directory"); }
    /// The id of its results.
    static QString Id() { return QStringLiteral("empty-directory"); }

protected:
    QString ComposePreRequisiteId(const DataModel::PreRequisiteSequence& sequence) const override;
    PreRequisiteResult Check(MetaVariables::MetaVariablesManager& manager, const Core::InstallMode& mode,
                             const DataModel::PreRequisiteSequence& sequence, const QString& id) override;

private:
    bool IsInDatabase(const QString& directory);

    Core::Utils::LocationInstances* locationInstances = nullptr;
};

} // namespace BramoInstaller::PreRequisiteManager
