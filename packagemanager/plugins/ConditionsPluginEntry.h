#pragma once

#include "core/expression/ScriptEngine.h"

/// The engine's library of the condition evaluator and the C entry that hands out its evaluator.
#define PELKO_CONDITIONS_LIBRARY "libPelkoConditions.so"
#define PELKO_CONDITIONS_ENTRY "PelkoConditionEngine"

using PelkoConditionEngineEntry = BramoInstaller::Expression::ScriptEngine::Evaluator (*)();
