#include "core/packagemanager/commandline/PackageManagerCommandLineParser.h"
#include "fuzz/support/CommandLineFuzz.h"

// Mervik's command line, one argument per input line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BramoInstaller::Core::CommandLine::PackageManagerCommandLineParser parser;
    BramoInstaller::Fuzz::FuzzCommandLine(parser, data, size);
    parser.GetAction();
    return 0;
}
