#pragma once

#include <QMap>
#include <QString>

namespace BramoInstaller::InstallUnits {

/// The payload of a unified package, whatever its kind, as the install-unit steps drive it. Each operation
/// reports failure by throwing a core exception; the steps convert it to the install-unit family.
class IInstallUnit
{
public:
    IInstallUnit() = default;
    virtual ~IInstallUnit() = default;
    IInstallUnit(const IInstallUnit&) = delete;
    IInstallUnit& operator=(const IInstallUnit&) = delete;

    virtual void Install(const QMap<QString, QString>& parameters) = 0;
    virtual void Repair(const QMap<QString, QString>& parameters) = 0;
    virtual void Remove(const QMap<QString, QString>& parameters) = 0;
};

} // namespace BramoInstaller::InstallUnits
