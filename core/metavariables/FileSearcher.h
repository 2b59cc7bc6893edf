#pragma once

#include "core/metavariables/ISearcher.h"
#include "core/version/VersionRange.h"

namespace BramoInstaller::MetaVariables {

/// Finds the files or directories matching a path whose last part may hold wildcards (Qt name filters)
/// and whose text may hold [name] markers; with a version range other than the any-version range, only
/// files whose version resource lies in the range count. Answers the matches joined by ";" in name order.
class FileSearcher : public ISearcher
{
public:
    FileSearcher(MetaVariablesManager* environment, const QStringList& ids, const QString& fileName,
                 const Core::VersionRange& fileVersion);

    QHash<QString, QVariant> Execute(const QString& variableName) override;

private:
    bool Keeps(const QString& path) const;

    QString fileName;
    Core::VersionRange fileVersion;
};

} // namespace BramoInstaller::MetaVariables
