/*
 * Reports the processor architecture under two variable names. The constructor asks Qt once and
 * has ValuesFor build both values, so Execute only reads the stored table and each request gets
 * the same answer.
 */
#include "core/metavariables/HostArchitectureSearcher.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"

#include <QSysInfo>

namespace BramoInstaller::MetaVariables {

namespace Names = Core::Constants;

HostArchitectureSearcher::HostArchitectureSearcher(MetaVariablesManager* environment)
    : ISearcher(environment, QStringLiteral("HostArchitectureSearcher")),
      values(ValuesFor(QSysInfo::currentCpuArchitecture()))
{
    AddVariableIds({Names::HostArchitecture, Names::HostArchitectureName}, false);
}

HostArchitectureSearcher::~HostArchitectureSearcher() = default;

QHash<QString, QVariant> HostArchitectureSearcher::ValuesFor(const QString& cpuArchitecture)
{
    // Both values start as Qt's own text, so an architecture not listed below passes through:
    // "arm64" gives "arm64" for both variables, while "x86_64" gets its own constant and display
    // name.
    QString architecture = cpuArchitecture;
    QString name = cpuArchitecture;
    if (cpuArchitecture == QLatin1String("i386")) {
        architecture = Names::ArchitectureX86;
        name = QStringLiteral("QX-32");
    } else if (cpuArchitecture == QLatin1String("x86_64")) {
        architecture = Names::ArchitectureX64;
        name = QStringLiteral("Bramo\u00AE 64");
    }
    return {{Names::HostArchitecture, architecture}, {Names::HostArchitectureName, name}};
}

QHash<QString, QVariant> HostArchitectureSearcher::Execute(const QString& variableName)
{
    Core::LogInfo(QStringLiteral("<MetaVariablesManager> Searcher '%1' is called for var '%2'")
                      .arg(GetName(), variableName));
    // False is a defined value, so the environment caches it for an unknown name instead of
    // searching again.
    QHash<QString, QVariant> result{{variableName, QVariant(false)}};
    if (values.contains(variableName)) {
        result[variableName] = values.value(variableName);
    }
    return result;
}

} // namespace BramoInstaller::MetaVariables
