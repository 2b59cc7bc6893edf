#pragma once

#include "core/statistics/IMap.h"

namespace BramoInstaller::Core::Stat {

/// The legacy anonymous record: "EventId", "EventKey", "EventTime" (empty), "Id" (the package id),
/// "Message" (a small JSON object of product label, licence type, support code, combined install status
/// and product tag) and "ProductId" (the product label "[platform] product name").
class TolmMapAnonymous : public IMap
{
public:
    QMap<QString, QString> Map(const QMap<QString, QString>& fields) override;
};

} // namespace BramoInstaller::Core::Stat
