#pragma once

#include "core/manifest/Condition.h"

namespace BramoInstaller::DataModel {

class ExecutionCondition;
ExecutionCondition DeserializeExecutionCondition(const Core::Json::JsonObject& object);

/// The condition under which a custom action runs. A type of its own so that each place of use has one.
class ExecutionCondition : public Condition
{
public:
    ExecutionCondition() = default;
    ExecutionCondition(const ExecutionCondition& other) = default;
    ExecutionCondition(ExecutionCondition&& other) = default;
    ExecutionCondition& operator=(const ExecutionCondition& other) = default;
    ExecutionCondition& operator=(ExecutionCondition&& other) = default;
    ~ExecutionCondition() override;

private:
    friend ExecutionCondition DeserializeExecutionCondition(const Core::Json::JsonObject& object);
};

} // namespace BramoInstaller::DataModel
