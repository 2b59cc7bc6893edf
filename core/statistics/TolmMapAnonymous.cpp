#include "core/statistics/TolmMapAnonymous.h"

#include "core/json/JsonObject.h"
#include "core/statistics/InstallStatus.h"
#include "core/statistics/StatisticsSettings.h"

namespace BramoInstaller::Core::Stat {

namespace {

// The message is JSON inside a JSON text; written by the JSON writer so that a quote or a line break
// in a field cannot end it early.
QString MessageText(const QString& productLabel, const QMap<QString, QString>& fields,
                    const QString& installStatus)
{
    Json::JsonObject message;
    message.InsertMember(QStringLiteral("product_name"), productLabel);
    message.InsertMember(QStringLiteral("lic_type"), fields.value(QStringLiteral("LicenseType")));
    message.InsertMember(QStringLiteral("support_code"), fields.value(QStringLiteral("SupportCode")));
    message.InsertMember(QStringLiteral("install_status"), installStatus);
    message.InsertMember(QStringLiteral("product_tag"), fields.value(QStringLiteral("ProductTag")));
    return message.Stringify(false);
}

} // namespace

QMap<QString, QString> TolmMapAnonymous::Map(const QMap<QString, QString>& fields)
{
    const QString status = GetCombinedInstallStatus(
        fields.value(QStringLiteral("InstallStatus")), fields.value(QStringLiteral("UIMode")),
        fields.value(QStringLiteral("OnlineFlag")), fields.value(QStringLiteral("InstallMode")));
    const QString productLabel = QStringLiteral("[%1] %2").arg(fields.value(QStringLiteral("Platform")),
                                                               fields.value(QStringLiteral("ProductName")));
    return {
        {QStringLiteral("EventId"), QStringLiteral("install-min")},
        {QStringLiteral("EventKey"), StatisticsSettings::EventKey()},
        {QStringLiteral("EventTime"), QString()},
        {QStringLiteral("Id"), fields.value(QStringLiteral("PackageId"))},
        {QStringLiteral("Message"), MessageText(productLabel, fields, status)},
        {QStringLiteral("ProductId"), productLabel},
    };
}

} // namespace BramoInstaller::Core::Stat
