#pragma once

#include <QMap>
#include <QString>

namespace BramoInstaller::Core::Stat {

/// Turns the statistics field table into the record one statistics service takes.
class IMap
{
public:
    virtual ~IMap() = default;
    virtual QMap<QString, QString> Map(const QMap<QString, QString>& fields) = 0;
};

} // namespace BramoInstaller::Core::Stat
