#include "core/metavariables/OperatingSystemSearcher.h"

#include "core/constants/NameConstants.h"
#include "core/log/Log.h"
#include "core/utils/OperatingSystemInfo.h"

namespace BramoInstaller::MetaVariables {

namespace Names = Core::Constants;

namespace {
const Core::Utils::OperatingSystemInfo& SystemDescription()
{
    static const Core::Utils::OperatingSystemInfo info;
    return info;
}
} // namespace

OperatingSystemSearcher::OperatingSystemSearcher(MetaVariablesManager* environment)
    : ISearcher(environment, QStringLiteral("OperatingSystemSearcher"))
{
    AddVariableIds({Names::OperatingSystemVersion, Names::OperatingSystemType, Names::OperatingSystemFamily,
                    Names::OperatingSystemFriendlyName},
                   false);
}

OperatingSystemSearcher::~OperatingSystemSearcher() = default;

QHash<QString, QVariant> OperatingSystemSearcher::Execute(const QString& variableName)
{
    Core::Log::Instance().WriteFormatted(
        Core::LogLevel::Info, false,
        QStringLiteral("<MetaVariablesManager> Searcher '{}' is called for var '{}'"), GetName(),
        variableName);
    const Core::Utils::OperatingSystemInfo& info = SystemDescription();
    const QList<QPair<QString, QString>> ordered = {
        {Names::OperatingSystemVersion, info.kernelVersion},
        {Names::OperatingSystemType, info.type},
        {Names::OperatingSystemFamily, info.name},
        {Names::OperatingSystemFriendlyName, info.prettyProductName},
    };
    QHash<QString, QVariant> result;
    Core::LogInfo(QStringLiteral("<MetaVariablesManager> -------OperatingSystemSearcher--------"));
    for (const auto& [name, value] : ordered) {
        result.insert(name, value);
        Core::LogInfo(QStringLiteral("<MetaVariablesManager> %1 '%2'").arg(name, value));
    }
    Core::LogInfo(QStringLiteral("<MetaVariablesManager> --------------------------------------"));
    return result;
}

} // namespace BramoInstaller::MetaVariables
