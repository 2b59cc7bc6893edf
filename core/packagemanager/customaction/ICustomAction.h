#pragma once

#include "core/manifest/Payload.h"
#include "core/types/CoreEnums.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace BramoInstaller::PackageManagerCommon {

/// A custom action ready to run: names resolved, with the package's payloads to verify its files against.
class ICustomAction
{
public:
    ICustomAction(const QString& id, const QString& fileName, bool ignoreFailure,
                  const QStringList& parameters, const QString& payloadFolder,
                  const QList<DataModel::Payload>& payloads)
        : id(id), fileName(fileName), ignoreFailure(ignoreFailure), parameters(parameters),
          payloadFolder(payloadFolder), payloads(payloads)
    {
    }
    virtual ~ICustomAction() = default;
    ICustomAction(const ICustomAction&) = delete;
    ICustomAction& operator=(const ICustomAction&) = delete;

    /// 0 on success or when failures are ignored, else the launcher's result.
    virtual Core::ReturnCode Execute() = 0;

    QString GetId() const { return id; }
    QString GetFileName() const { return fileName; }
    bool GetIgnoreFailure() const { return ignoreFailure; }
    QStringList GetParameters() const { return parameters; }
    QString GetPayloadFolder() const { return payloadFolder; }

protected:
    /// Logs the outcome under the kind's tag and applies the ignore-failure flag.
    Core::ReturnCode Finish(const QString& tag, Core::ReturnCode launched) const;

    QString id;
    QString fileName;
    bool ignoreFailure;
    QStringList parameters;
    QString payloadFolder;
    QList<DataModel::Payload> payloads;
};

} // namespace BramoInstaller::PackageManagerCommon
