// The engine's condition evaluator: libPelkoConditions.so, which links Qt's QML engine, is loaded at the
// first condition evaluated, so a run that evaluates none loads none of it.
#include "core/expression/ScriptEngine.h"
#include "packagemanager/plugins/ConditionsPluginEntry.h"
#include "packagemanager/plugins/PluginLibrary.h"

namespace BramoInstaller::Expression {

namespace {

struct LoadedEvaluator
{
    ScriptEngine::Evaluator evaluate = nullptr;
    QString error;
};

LoadedEvaluator Load()
{
    LoadedEvaluator loaded;
    const auto entry = reinterpret_cast<PelkoConditionEngineEntry>(PackageManager::PluginLibrary::Resolve(
        QStringLiteral(PELKO_CONDITIONS_LIBRARY), PELKO_CONDITIONS_ENTRY, &loaded.error));
    if (entry != nullptr) {
        loaded.evaluate = entry();
    }
    return loaded;
}

} // namespace

ScriptEngine::Evaluator ScriptEngine::Get(QString* error)
{
    static const LoadedEvaluator loaded = Load();
    if (loaded.evaluate == nullptr && error != nullptr) {
        *error = loaded.error;
    }
    return loaded.evaluate;
}

} // namespace BramoInstaller::Expression
