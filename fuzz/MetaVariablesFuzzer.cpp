#include "core/exception/CoreException.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/VariableTable.h"

using namespace BramoInstaller;

// "[name]" resolution: the variable table ("name=value" lines, see VariableTable), a line "%%", then the
// texts to resolve, one per line, resolved alone, as a list and as one template.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [table, text] = Fuzz::SplitAtSeparator(Fuzz::InputText(data, size));
    Fuzz::VariableTable variables(table);
    MetaVariables::MetaVariablesManager& environment = *variables.environment;
    bool ok = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        environment.ResolveAllNames(line, ok);
    }
    environment.ResolveAllNamesInList(lines, ok);
    environment.ResolveAllNamesUnchecked(text);
    try {
        MetaVariables::ResolveTemplate(text, &environment);
    } catch (const Core::CoreException&) {
    }
    environment.GetAllValues();
    return 0;
}
