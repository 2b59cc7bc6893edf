#pragma once

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class Condition;
Condition DeserializeCondition(const Core::Json::JsonObject& object);

/// One boolean expression over metavariables, evaluated by the expression engine; the install and remove
/// conditions of shortcuts and IDE plug-ins, and the base of the other conditions. Filled by the readers.
class Condition
{
public:
    Condition() = default;
    Condition(const Condition& other) = default;
    Condition(Condition&& other) = default;
    Condition& operator=(const Condition& other) = default;
    Condition& operator=(Condition&& other) = default;
    virtual ~Condition();

    virtual QString GetExpression() const;

protected:
    /// Stored unchanged.
    virtual void SetExpression(const QString& text);

private:
    friend Condition DeserializeCondition(const Core::Json::JsonObject& object);

    QString expression;
};

} // namespace BramoInstaller::DataModel
