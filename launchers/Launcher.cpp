// Starts an engine library that lies in the program's own folder and returns the exit code of its `main`.
// The engine is named at build time (BRAMO_ENGINE_LIBRARY), so every program builds from this one file.
// The launcher itself shows and writes nothing: everything the user sees comes from the engine.

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <string>
#include <vector>

#ifndef BRAMO_ENGINE_LIBRARY
#error "BRAMO_ENGINE_LIBRARY must name the engine library"
#endif

namespace {

using EngineMain = int (*)(int, char**);

constexpr int LaunchFailed = 1;

// The folder of the running program, with its trailing separator; empty when it cannot be read. The link
// that /proc keeps is used rather than argv[0], which the caller can set to anything.
std::string ProgramFolder()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return std::string();
        }
        if (static_cast<size_t>(length) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<size_t>(length));
            const size_t separator = path.find_last_of('/');
            return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
        }
        buffer.resize(buffer.size() * 2);
    }
}

int Launch(int argc, char** argv)
{
    if (argc < 1) {
        return LaunchFailed;
    }
    const std::string folder = ProgramFolder();
    if (folder.empty()) {
        return LaunchFailed;
    }
    // By absolute path only, so no search path can put another library in its place. The library stays
    // loaded until the process ends.
    const std::string enginePath = folder + BRAMO_ENGINE_LIBRARY;
    void* engine = dlopen(enginePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (engine == nullptr) {
        return LaunchFailed;
    }
    const auto engineMain = reinterpret_cast<EngineMain>(dlsym(engine, "main"));
    if (engineMain == nullptr) {
        return LaunchFailed;
    }
    // The engine receives its own copy of the arguments, which stays alive until it returns.
    std::vector<std::string> arguments(argv, argv + argc);
    std::vector<char*> engineArgv;
    engineArgv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        engineArgv.push_back(argument.data());
    }
    engineArgv.push_back(nullptr);
    return engineMain(static_cast<int>(arguments.size()), engineArgv.data());
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return Launch(argc, argv);
    } catch (...) {
        return LaunchFailed;
    }
}
