#pragma once

#include "core/manifest/Condition.h"

namespace BramoInstaller::DataModel {

class DetectionCondition;
DetectionCondition DeserializeDetectionCondition(const Core::Json::JsonObject& object);

/// The condition under which a unified package counts as installed. A type of its own so that each place of
/// use has one.
class DetectionCondition : public Condition
{
public:
    DetectionCondition() = default;
    DetectionCondition(const DetectionCondition& other) = default;
    DetectionCondition(DetectionCondition&& other) = default;
    DetectionCondition& operator=(const DetectionCondition& other) = default;
    DetectionCondition& operator=(DetectionCondition&& other) = default;
    ~DetectionCondition() override;

private:
    friend DetectionCondition DeserializeDetectionCondition(const Core::Json::JsonObject& object);
};

} // namespace BramoInstaller::DataModel
