#pragma once

#include <QString>

namespace BramoInstaller::MetaVariables {

/// One variable a searcher declares. The flags travel into the environment's entry: a refreshable value is
/// forgotten by ResetValues and searched again, a persistent one is listed by GetAllValues.
struct VariableId
{
    QString name;
    bool isRefreshable = false;
    bool isPersistent = false;
};

} // namespace BramoInstaller::MetaVariables
