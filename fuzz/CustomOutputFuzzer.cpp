#include "core/metavariables/CustomOutputParser.h"
#include "fuzz/support/FuzzInput.h"

using namespace BramoInstaller;

// What a custom searcher's program printed. The first line names the format ("ini", "json", "xml" or
// anything else), the second the declared variable names (blank-separated), the rest is the output.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = Fuzz::InputText(data, size);
    const QString format = input.section(QLatin1Char('\n'), 0, 0);
    const QStringList names = input.section(QLatin1Char('\n'), 1, 1).split(QLatin1Char(' '));
    const QString output = input.section(QLatin1Char('\n'), 2);
    QSet<QString> declared(names.cbegin(), names.cend());
    declared.insert(QStringLiteral("Version"));
    const MetaVariables::CustomOutputParser parser(declared);
    parser.Parse(format, output);
    parser.ParseIni(output);
    parser.ParseJson(output);
    parser.ParseXml(output);
    return 0;
}
