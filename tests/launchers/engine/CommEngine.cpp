// A stand-in engine library for the launcher tests: its `main` prints the name the process runs under
// (/proc/self/comm) and its first argument, then returns 0.

#include <cstdio>

extern "C" __attribute__((visibility("default"))) int main(int argc, char** argv)
{
    char name[64] = {};
    if (std::FILE* comm = std::fopen("/proc/self/comm", "r")) {
        if (std::fgets(name, sizeof name, comm) == nullptr) {
            name[0] = '\0';
        }
        std::fclose(comm);
    }
    std::printf("comm=%sargv0=%s\n", name, argc > 0 ? argv[0] : "");
    return 0;
}
