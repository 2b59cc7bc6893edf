/*
 * Gives the virtual destructor its single out-of-line definition.
 */
#include "core/manifest/ExecutionCondition.h"

namespace BramoInstaller::DataModel {

ExecutionCondition::~ExecutionCondition() = default;

} // namespace BramoInstaller::DataModel
