#include "core/statistics/EventJson.h"

#include "core/json/JsonArray.h"
#include "core/json/JsonObject.h"
#include "core/statistics/StatisticsSettings.h"

namespace BramoInstaller::Core::Stat {

namespace {

const QString eventTimeKey = QStringLiteral("EventTime");
const QString eventKeyKey = QStringLiteral("EventKey");

QString BuildEvent(const QMap<QString, QString>& record, const QString& eventKey)
{
    Json::JsonArray context;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        if (it.key() == eventTimeKey) {
            continue;
        }
        Json::JsonObject piece;
        piece.InsertMember(QStringLiteral("key"), it.key());
        piece.InsertMember(QStringLiteral("value"), it.value());
        context.PushBack(piece);
    }
    Json::JsonObject event;
    event.InsertMember(QStringLiteral("EventId"), QStringLiteral("0CC3E174-285E-4080-8F8F-99F3887FC336"));
    event.InsertMember(eventTimeKey, record.value(eventTimeKey));
    event.InsertMember(eventKeyKey, eventKey);
    event.InsertMember(QStringLiteral("ContextData"), context);
    event.InsertMember(QStringLiteral("DomainId"), QStringLiteral("8542DA87-3F34-4C4C-9838-1AD051DACBD4"));
    event.InsertMember(QStringLiteral("SessionId"), QStringLiteral("00000000-0000-0000-0000-000000000001"));
    Json::JsonObject body;
    body.InsertMember(QStringLiteral("Event"), event);
    return body.Stringify(false);
}

} // namespace

QString BuildEventJson(const QMap<QString, QString>& record)
{
    return BuildEvent(record, StatisticsSettings::EventKey());
}

QString BuildEventJsonForLog(const QMap<QString, QString>& record)
{
    QMap<QString, QString> shown = record;
    if (shown.contains(eventKeyKey)) {
        shown[eventKeyKey].clear();
    }
    return BuildEvent(shown, QString());
}

} // namespace BramoInstaller::Core::Stat
