#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Upgrade.h"

#include <QList>

namespace BramoInstaller::DataModel {

class Coexistence;
Coexistence DeserializeCoexistence(const Core::Json::JsonObject& object);

/// Whether the package installs beside other versions of itself, and its upgrade rules.
class Coexistence
{
public:
    explicit Coexistence(bool sxsMode = false) : sxsMode(sxsMode) {}

    bool IsSXSMode() const { return sxsMode; }
    QList<Upgrade> GetUpgrades() const { return upgrades; }

protected:
    void SetSXSMode(const bool& mode) { sxsMode = mode; }
    void PushBackUpgrade(const Upgrade& upgrade) { upgrades.append(upgrade); }

private:
    friend Coexistence DeserializeCoexistence(const Core::Json::JsonObject& object);

    QList<Upgrade> upgrades;
    bool sxsMode;
};

} // namespace BramoInstaller::DataModel
