#pragma once

#include "core/manifest/Certificate.h"
#include "core/manifest/ManifestEnums.h"
#include "core/manifest/PreRequisiteId.h"
#include "core/types/CoreEnums.h"

#include <QList>
#include <QString>

namespace BramoInstaller::DataModel {

class CustomPreRequisite;
CustomPreRequisite DeserializeCustomPreRequisite(const Core::Json::JsonObject& object);

/// A prerequisite checked by a function of a library or by an executable, optionally guarded by an
/// expression, reporting its results under its prerequisite ids. Filled by the manifest readers.
class CustomPreRequisite : public Certificate
{
public:
    CustomPreRequisite() = default;
    CustomPreRequisite(const CustomPreRequisite& other) = default;
    CustomPreRequisite(CustomPreRequisite&& other) = default;
    CustomPreRequisite& operator=(const CustomPreRequisite& other) = default;
    CustomPreRequisite& operator=(CustomPreRequisite&& other) = default;
    ~CustomPreRequisite() override;

    QList<PreRequisiteId> GetPreRequisiteIds() const { return preRequisiteIds; }
    QList<PreRequisiteSequence> GetExecuteAtSequences() const { return executeAtSequences; }
    /// Exactly as listed; empty when the manifest names no mode.
    QList<Core::InstallMode> GetExecuteAtModes() const { return executeAtModes; }
    QString GetExpression() const { return expression; }
    QString GetFileName() const { return fileName; }
    QList<QString> GetParameters() const { return parameters; }
    QString GetFunction() const { return function; }

protected:
    /// An id already listed (case-sensitive, whatever its type) is dropped with a warning.
    void PushBackPreRequisiteId(PreRequisiteId preRequisiteId);
    void PushBackPreRequisiteId(const QString& id, PreRequisiteType type);
    /// A sequence or mode already listed is dropped with a warning.
    void PushBackExecuteAtSequence(PreRequisiteSequence sequence);
    void PushBackExecuteAtMode(Core::InstallMode mode);
    void SetExpression(const QString& text) { expression = text; }
    void SetFileName(const QString& name) { fileName = name; }
    void PushBackParameter(const QString& parameter) { parameters.append(parameter); }
    void SetFunction(const QString& name) { function = name; }

private:
    friend CustomPreRequisite DeserializeCustomPreRequisite(const Core::Json::JsonObject& object);

    QList<PreRequisiteId> preRequisiteIds;
    QList<PreRequisiteSequence> executeAtSequences;
    QList<Core::InstallMode> executeAtModes;
    QString expression;
    QString fileName;
    QList<QString> parameters;
    QString function;
};

} // namespace BramoInstaller::DataModel
