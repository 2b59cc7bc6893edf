// The entries of libPelkoConditions.so, the only symbols it exports.
#include "packagemanager/plugins/ConditionsPluginEntry.h"

// C linkage keeps the symbol name unmangled, so it must equal PELKO_CONDITIONS_ENTRY for dlsym to
// find it. It hands out the evaluator's address without evaluating anything.
extern "C" __attribute__((visibility("default"))) BramoInstaller::Expression::ScriptEngine::Evaluator
PelkoConditionEngine()
{
    return &BramoInstaller::Expression::ScriptEngine::Evaluate;
}

// Looked up by PELKO_CONDITIONS_RUN_END_ENTRY; the callback is stored for later, not called here.
extern "C" __attribute__((visibility("default"))) void
PelkoConditionRunEnd(BramoInstaller::Expression::ScriptEngine::RunEnd end)
{
    BramoInstaller::Expression::ScriptEngine::SetRunEnd(end);
}
