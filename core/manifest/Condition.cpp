#include "core/manifest/Condition.h"

namespace BramoInstaller::DataModel {

Condition::~Condition() = default;

QString Condition::GetExpression() const
{
    return expression;
}

void Condition::SetExpression(const QString& text)
{
    expression = text;
}

} // namespace BramoInstaller::DataModel
