#pragma once

#include "core/metavariables/ISearcher.h"

namespace BramoInstaller::MetaVariables {

/// Answers the four operating-system variables at once, from one description of the system read on the
/// first search of any such searcher and kept for the life of the process.
class OperatingSystemSearcher : public ISearcher
{
public:
    explicit OperatingSystemSearcher(MetaVariablesManager* environment);
    ~OperatingSystemSearcher() override;

    QHash<QString, QVariant> Execute(const QString& variableName) override;
};

} // namespace BramoInstaller::MetaVariables
