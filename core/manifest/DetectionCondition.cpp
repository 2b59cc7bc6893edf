#include "core/manifest/DetectionCondition.h"

namespace BramoInstaller::DataModel {

DetectionCondition::~DetectionCondition() = default;

} // namespace BramoInstaller::DataModel
