#pragma once

#include "core/manifest/Payload.h"
#include "packagemanager/installunits/IInstallUnit.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

namespace BramoInstaller::InstallUnits {

/// Installs, repairs and removes a package whose payload is a Windows Installer package (type msi). The
/// package and cabinet payloads are checked against their checksums first; removal works by product code
/// and needs no package file. A result that announces a pending restart (3010, 1641) means the operation
/// succeeded: the unit reports the restart through its handler and returns normally, so a product that
/// is in place is never undone because of it.
class MsiInstallUnit : public IInstallUnit
{
public:
    MsiInstallUnit(const QString& payloadFolder, const QString& fileName,
                   const QList<DataModel::Payload>& payloads, const QString& productCode);
    ~MsiInstallUnit() override;

    void Install(const QMap<QString, QString>& properties) override;
    /// The map is not read.
    void Repair(const QMap<QString, QString>& parameters) override;
    void Remove(const QMap<QString, QString>& properties) override;

    /// Called when an operation succeeded with a restart pending.
    void SetRebootHandler(std::function<void()> handler);

    /// Each entry as NAME="value" with the value's double quotes doubled, in ascending key order, joined
    /// with single blanks.
    static QString BuildPropertyString(const QMap<QString, QString>& properties);
    /// Whether a Windows Installer result says the operation succeeded but a restart is pending.
    static bool IsRebootResult(quint32 result);

private:
    bool VerifyPackageFiles() const;
    /// 0 passes; a restart result passes after calling the handler; anything else throws the format
    /// filled with the subject (%1) and the result (%2).
    void CheckResult(quint32 result, const QString& format, const QString& subject) const;

    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace BramoInstaller::InstallUnits
