#pragma once

#include "core/expression/ScriptEngine.h"

/// The engine's library of the condition evaluator and the C entries that hand out its evaluator and take
/// what the engine does before a condition that cannot be stopped ends it.
#define PELKO_CONDITIONS_LIBRARY "libPelkoConditions.so"
#define PELKO_CONDITIONS_ENTRY "PelkoConditionEngine"
#define PELKO_CONDITIONS_RUN_END_ENTRY "PelkoConditionRunEnd"

using PelkoConditionEngineEntry = BramoInstaller::Expression::ScriptEngine::Evaluator (*)();
using PelkoConditionRunEndEntry = void (*)(BramoInstaller::Expression::ScriptEngine::RunEnd);
