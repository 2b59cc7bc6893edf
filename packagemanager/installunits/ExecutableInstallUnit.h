#pragma once

#include "core/manifest/ExitCodes.h"
#include "core/manifest/Payload.h"
#include "packagemanager/installunits/IInstallUnit.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace BramoInstaller::InstallUnits {

/// Runs a package's own installer program (type exe) to its end, without a time limit, after checking the
/// program and every argument that names a payload file against the payload checksums; its exit code is
/// classed with the package's exit-code lists. Install, repair and removal are one routine: the caller
/// gives each operation its own program and arguments.
class ExecutableInstallUnit : public IInstallUnit
{
public:
    ExecutableInstallUnit(const QString& payloadFolder, const QString& fileName,
                          const QList<DataModel::Payload>& payloads, const QStringList& parameters,
                          const DataModel::ExitCodes& exitCodes);
    ~ExecutableInstallUnit() override;

    void Install(const QMap<QString, QString>& parameters) override;
    void Repair(const QMap<QString, QString>& parameters) override;
    void Remove(const QMap<QString, QString>& parameters) override;

    /// Replace the program and its arguments, so the unit that installed can run the remove parameters.
    void SetFileName(const QString& fileName);
    void SetParameters(const QStringList& parameters);

private:
    void Run();

    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace BramoInstaller::InstallUnits
