// The engine's condition evaluator: libPelkoConditions.so, which links Qt's QML engine, is loaded at the
// first condition evaluated, so a run that evaluates none loads none of it.
#include "core/expression/ScriptEngine.h"
#include "packagemanager/plugins/ConditionsPluginEntry.h"
#include "packagemanager/plugins/PluginLibrary.h"

namespace BramoInstaller::Expression {

ScriptEngine::Evaluator ScriptEngine::Get(QString* error)
{
    static const auto loaded = PackageManager::PluginLibrary::Load<PelkoConditionEngineEntry>(
        QStringLiteral(PELKO_CONDITIONS_LIBRARY), PELKO_CONDITIONS_ENTRY);
    if (loaded.value == nullptr && error != nullptr) {
        *error = loaded.error;
    }
    return loaded.value;
}

} // namespace BramoInstaller::Expression
