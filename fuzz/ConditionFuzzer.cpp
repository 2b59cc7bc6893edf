#include "core/expression/Expression.h"
#include "core/expression/VariableDiscovery.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/VariableTable.h"

using namespace BramoInstaller;

// Condition expressions: the variable table ("name=value" lines, see VariableTable), a line "%%", then the
// condition, evaluated, and evaluated again with freshly fetched values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [table, condition] = Fuzz::SplitAtSeparator(Fuzz::InputText(data, size));
    Fuzz::VariableTable variables(table);
    Expression::DiscoverVariables(condition);
    Expression::Expression expression(*variables.environment);
    if (expression.Calculate(condition)) {
        expression.Result();
        expression.Calculate(QString());
    }
    expression.GetErrorMessage();
    return 0;
}
