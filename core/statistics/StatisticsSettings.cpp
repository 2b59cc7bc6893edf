#include "core/statistics/StatisticsSettings.h"

#include "core/platform/Settings.h"

#include <QByteArray>
#include <QtGlobal>

namespace BramoInstaller::Core::Stat {

namespace {

QString Setting(const char* environmentName, const char* file, const QString& defaultValue)
{
    return Platform::Settings::Value(environmentName, QStringLiteral("statistics/") + QLatin1String(file),
                                     defaultValue);
}

} // namespace

QString StatisticsSettings::EventKey()
{
    return Setting("BRAMO_STATISTICS_EVENT_KEY", "event-key", QStringLiteral("Vb7pLm2XfK9tRw4cNe6hJa=="));
}

QString StatisticsSettings::ProductionHost()
{
    return Setting("BRAMO_STATISTICS_HOST", "host", QStringLiteral("statistics.bramo.com"));
}

QString StatisticsSettings::TestHost()
{
    return Setting("BRAMO_STATISTICS_TEST_HOST", "test-host", QStringLiteral("statistics-test.bramo.com"));
}

QString StatisticsSettings::InternalDomainFragment()
{
    return Setting("BRAMO_STATISTICS_INTERNAL_DOMAIN", "internal-domain", QString());
}

QString StatisticsSettings::InternalHostName()
{
    return Setting("BRAMO_STATISTICS_INTERNAL_HOST", "internal-host", QString());
}

bool StatisticsSettings::IsSendingDisabled()
{
    const QByteArray value = qgetenv("BRAMO_STATISTICS_DISABLE");
    return value == "1" || value.toLower() == "true";
}

bool StatisticsSettings::UsesTestEndpoint()
{
    return qgetenv("BRAMO_STATISTICS_TEST") == "1";
}

} // namespace BramoInstaller::Core::Stat
