#pragma once

#include "core/json/JsonObject.h"
#include "core/manifest/Certificate.h"
#include "core/manifest/ExecutionCondition.h"
#include "core/manifest/ManifestEnums.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

class CustomAction;
CustomAction DeserializeCustomAction(const Core::Json::JsonObject& object);

/// A program or library function that a package runs before or after its install or removal.
class CustomAction : public Certificate
{
public:
    CustomAction() = default;
    /// Stores the id as it is, without the identifier check.
    explicit CustomAction(const QString& id) : id(id) {}

    QString GetId() const { return id; }
    ExecutionType GetExecutionType() const { return executionType; }
    ExecutionCondition GetExecutionCondition() const { return executionCondition; }
    QString GetFileName() const { return fileName; }
    QList<QString> GetParameters() const { return parameters; }
    QString GetFunction() const { return function; }
    QString GetWorkingDirectory() const { return workingDirectory; }
    bool GetIgnoreFailure() const { return ignoreFailure; }
    bool GetDeferredFlag() const { return deferred; }

protected:
    using Certificate::PushBackCertificateFileName;
    void SetId(const QString& newId);
    void SetExecutionType(const ExecutionType& type) { executionType = type; }
    void SetExecutionCondition(const ExecutionCondition& condition) { executionCondition = condition; }
    void SetFileName(const QString& name) { fileName = name; }
    void PushBackParameter(const QString& parameter) { parameters.append(parameter); }
    void SetFunction(const QString& name) { function = name; }
    void SetWorkingDirectory(const QString& directory) { workingDirectory = directory; }
    void SetIgnoreFailure(const bool& ignore) { ignoreFailure = ignore; }
    void SetDeferredFlag(const bool& flag) { deferred = flag; }

private:
    friend CustomAction DeserializeCustomAction(const Core::Json::JsonObject& object);

    QString id;
    ExecutionType executionType = ExecutionType::PostInstall;
    ExecutionCondition executionCondition;
    QString fileName;
    QList<QString> parameters;
    QString function;
    QString workingDirectory;
    bool ignoreFailure = false;
    bool deferred = false;
};

} // namespace BramoInstaller::DataModel
