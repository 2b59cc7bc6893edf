// The entry of libPelkoConditions.so, the only symbol it exports.
#include "packagemanager/plugins/ConditionsPluginEntry.h"

extern "C" __attribute__((visibility("default"))) BramoInstaller::Expression::ScriptEngine::Evaluator
PelkoConditionEngine()
{
    return &BramoInstaller::Expression::ScriptEngine::Evaluate;
}
