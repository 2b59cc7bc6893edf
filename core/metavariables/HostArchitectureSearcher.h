#pragma once

#include "core/metavariables/ISearcher.h"

namespace BramoInstaller::MetaVariables {

/// Answers HostArchitecture ("x86", "x64", or the processor's own name) and HostArchitectureName.
class HostArchitectureSearcher : public ISearcher
{
public:
    explicit HostArchitectureSearcher(MetaVariablesManager* environment);
    ~HostArchitectureSearcher() override;

    /// The requested name with its value, false for a name the searcher does not hold.
    QHash<QString, QVariant> Execute(const QString& variableName) override;

    /// The two variables for a processor architecture text as QSysInfo::currentCpuArchitecture gives it.
    static QHash<QString, QVariant> ValuesFor(const QString& cpuArchitecture);

private:
    QHash<QString, QVariant> values;
};

} // namespace BramoInstaller::MetaVariables
