#pragma once

#include "core/packagemanager/customaction/ICustomAction.h"

namespace BramoInstaller::PackageManagerCommon {

/// A custom action that runs a program.
class ExecutableCustomAction : public ICustomAction
{
public:
    ExecutableCustomAction(const QString& id, const QString& fileName, const QStringList& parameters,
                           const QString& workingDirectory, bool ignoreFailure, const QString& payloadFolder,
                           const QList<DataModel::Payload>& payloads);

    Core::ReturnCode Execute() override;

    QString GetWorkingDirectory() const { return workingDirectory; }

private:
    QString workingDirectory;
};

} // namespace BramoInstaller::PackageManagerCommon
