#pragma once

#include "core/packagemanager/customaction/ICustomAction.h"

namespace BramoInstaller::PackageManagerCommon {

/// A custom action that calls a function of a shared library.
class DynamicCustomAction : public ICustomAction
{
public:
    DynamicCustomAction(const QString& id, const QString& fileName, const QString& functionName,
                        const QStringList& parameters, bool ignoreFailure, const QString& payloadFolder,
                        const QList<DataModel::Payload>& payloads);

    Core::ReturnCode Execute() override;

    QString GetFunctionName() const { return functionName; }

private:
    QString functionName;
};

} // namespace BramoInstaller::PackageManagerCommon
