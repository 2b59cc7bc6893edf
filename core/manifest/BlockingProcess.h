#pragma once

#include "core/types/CoreEnums.h"

#include <QList>
#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class BlockingProcess;
BlockingProcess DeserializeBlockingProcess(const Core::Json::JsonObject& object);

/// A process that must not run while a package is installed, modified, repaired or removed. Filled by the
/// manifest readers.
class BlockingProcess
{
public:
    BlockingProcess() = default;

    QString GetName() const { return name; }
    QString GetPath() const { return path; }
    /// The modes in which the process blocks; all four (install, modify, repair, remove) when none is listed.
    QList<Core::InstallMode> GetExecuteAtModes() const;

protected:
    void SetName(const QString& newName) { name = newName; }
    void SetPath(const QString& newPath) { path = newPath; }
    /// A mode already listed is dropped with a warning.
    void PushBackExecuteAtMode(Core::InstallMode mode);

private:
    friend BlockingProcess DeserializeBlockingProcess(const Core::Json::JsonObject& object);

    QString name;
    QString path;
    QList<Core::InstallMode> executeAtModes;
};

} // namespace BramoInstaller::DataModel
