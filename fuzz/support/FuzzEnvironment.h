#pragma once

#include <QString>

namespace BramoInstaller::Fuzz {

/// What every fuzz target sets up once per process: a Qt application object, as the programs have, and a
/// private scratch folder that lives until the process ends. libFuzzer calls LLVMFuzzerInitialize (defined
/// beside this class) before the first input.
class FuzzEnvironment
{
public:
    static void Initialize(int* argc, char*** argv);
    /// An empty folder of this process's own below the temporary location.
    static QString ScratchFolder();
    /// The folder of the fuzz sources, for fixed files a target reads (trust roots and the like).
    static QString SourceFolder();
};

} // namespace BramoInstaller::Fuzz
