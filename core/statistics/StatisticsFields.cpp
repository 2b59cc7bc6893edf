#include "core/statistics/StatisticsFields.h"

#include "core/log/Log.h"

#include <QMutex>
#include <QMutexLocker>

namespace BramoInstaller::Core::Stat {

namespace {

QMutex& FieldsMutex()
{
    static QMutex mutex;
    return mutex;
}

void WarnOnEmptyName(const QString& name)
{
    if (name.isEmpty()) {
        LogWarning(
            QStringLiteral("<RegField>: Register a pair of statistic with empty field [ %1 ]").arg(name));
    }
}

} // namespace

QMap<QString, QString>* GetFieldsMap()
{
    static QMap<QString, QString> fields;
    return &fields;
}

QMap<QString, QString> FieldsSnapshot()
{
    QMutexLocker locker(&FieldsMutex());
    return *GetFieldsMap();
}

void RegField(const QPair<QString, QString>& pair)
{
    WarnOnEmptyName(pair.first);
    QMutexLocker locker(&FieldsMutex());
    GetFieldsMap()->insert(pair.first, pair.second);
}

void RegFieldAppend(const QPair<QString, QString>& pair)
{
    WarnOnEmptyName(pair.first);
    QMutexLocker locker(&FieldsMutex());
    QString& value = (*GetFieldsMap())[pair.first];
    value = value.isEmpty() ? pair.second : value + QLatin1Char(';') + pair.second;
}

} // namespace BramoInstaller::Core::Stat
