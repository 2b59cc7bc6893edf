// Starts an engine library that lies in the program's own folder and returns the exit code of its `main`.
// The engine is named at build time (BRAMO_ENGINE_LIBRARY), so every program builds from this one file.
// The launcher itself shows and writes nothing: everything the user sees comes from the engine.

#include <dlfcn.h>
#include <limits.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string>
#include <vector>

#ifndef BRAMO_ENGINE_LIBRARY
#error "BRAMO_ENGINE_LIBRARY must name the engine library"
#endif

namespace {

using EngineMain = int (*)(int, char**);

constexpr int LaunchFailed = 1;

// The path of the running program; empty when it cannot be read. The link that /proc keeps is used
// rather than argv[0], which the caller can set to anything.
std::string ProgramPath()
{
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return std::string();
        }
        if (static_cast<size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

// A program started through a checked descriptor ("/proc/self/fd/16") would otherwise be listed by ps and
// top under the descriptor's number; it takes the name of its file instead.
void NameProcessAfterProgram(const std::string& path)
{
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (!name.empty()) {
        prctl(PR_SET_NAME, name.c_str(), 0, 0, 0);
    }
}

int Launch(int argc, char** argv)
{
    if (argc < 1) {
        return LaunchFailed;
    }
    const std::string path = ProgramPath();
    const size_t separator = path.find_last_of('/');
    if (separator == std::string::npos) {
        return LaunchFailed;
    }
    // With its trailing separator.
    const std::string folder = path.substr(0, separator + 1);
    NameProcessAfterProgram(path);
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
