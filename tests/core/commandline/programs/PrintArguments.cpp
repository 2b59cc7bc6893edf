// Writes each of its arguments to standard output followed by a NUL byte, so a test sees exactly the
// argument vector a child received.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, stdout);
    }
    return 0;
}
