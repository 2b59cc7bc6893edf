#include "fuzz/support/FuzzEnvironment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace BramoInstaller::Fuzz {

namespace {

// The application object is never destroyed: libFuzzer ends the process with exit(), and Qt's global
// objects may already be gone by the time static destructors would run.
QCoreApplication* application = nullptr;
std::unique_ptr<QTemporaryDir> scratch;

} // namespace

void FuzzEnvironment::Initialize(int* argc, char*** argv)
{
    if (application) {
        return;
    }
    // Only the readers are under test: no platform plug-in, no settings of the person running the fuzzer.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QCoreApplication(*argc, *argv);
    scratch = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/bramo-fuzz-XXXXXX"));
    if (!scratch->isValid()) {
        std::abort();
    }
}

QString FuzzEnvironment::ScratchFolder()
{
    return scratch->path();
}

QString FuzzEnvironment::SourceFolder()
{
    return QStringLiteral(BRAMO_FUZZ_SOURCE_DIR);
}

} // namespace BramoInstaller::Fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    BramoInstaller::Fuzz::FuzzEnvironment::Initialize(argc, argv);
    return 0;
}
