#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "fuzz/support/CommandLineFuzz.h"

// The command line the installer and the bootstrapper share, one argument per input line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BramoInstaller::Core::CommandLine::BootstrapperInstallerCommandLineParser parser;
    BramoInstaller::Fuzz::FuzzCommandLine(parser, data, size);
    BramoInstaller::Core::CommandLine::BootstrapperInstallerCommandLineParser::ParseYesNoAnswer(
        BramoInstaller::Fuzz::InputText(data, size));
    return 0;
}
