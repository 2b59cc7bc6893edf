// The engine's condition evaluator: libPelkoConditions.so, which links Qt's QML engine, is loaded at the
// first condition evaluated, so a run that evaluates none loads none of it.
#include "core/expression/ScriptEngine.h"
#include "core/log/Log.h"
#include "packagemanager/plugins/ConditionsPluginEntry.h"
#include "packagemanager/plugins/PluginLibrary.h"

namespace BramoInstaller::Expression {

namespace {

// A condition that a native call keeps busy past its time limit ends the run at once, on the library's
// thread that watches the conditions: the engine's log keeps why.
void EndRunAtOnce(int exitCode, const QString& reason)
{
    Core::LogUserError(reason);
    Core::LogInfo(
        QStringLiteral("<PackageManager> >>> THE PACKAGE MANAGER FINISHED WITH CODE %1 <<<").arg(exitCode));
    Core::Log::FlushLogMessages();
}

} // namespace

ScriptEngine::Evaluator ScriptEngine::Get(QString* error)
{
    static const auto loaded = [] {
        auto library = PackageManager::PluginLibrary::Load<PelkoConditionEngineEntry>(
            QStringLiteral(PELKO_CONDITIONS_LIBRARY), PELKO_CONDITIONS_ENTRY);
        if (library.value != nullptr) {
            QString missing;
            const auto setRunEnd =
                reinterpret_cast<PelkoConditionRunEndEntry>(PackageManager::PluginLibrary::Resolve(
                    QStringLiteral(PELKO_CONDITIONS_LIBRARY), PELKO_CONDITIONS_RUN_END_ENTRY, &missing));
            if (setRunEnd != nullptr) {
                setRunEnd(&EndRunAtOnce);
            }
        }
        return library;
    }();
    if (loaded.value == nullptr && error != nullptr) {
        *error = loaded.error;
    }
    return loaded.value;
}

} // namespace BramoInstaller::Expression
