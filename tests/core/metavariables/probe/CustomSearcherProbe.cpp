// A package's detection library as custom searchers load it: each function writes NUL-terminated UTF-8
// into the buffer it is given and answers 0 on success.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Write(char* buffer, int* size, const std::string& text)
{
    if (static_cast<int>(text.size()) >= *size) {
        *size = static_cast<int>(text.size()) + 1;
        return 0;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

int firstOffer = 0;

} // namespace

extern "C" {

__attribute__((visibility("default"))) int ProbeIni(char* buffer, int* size, const char* parameters)
{
    return Write(buffer, size, std::string("Version=12\nName=") + parameters + "\nUnknown=1\n");
}

// Asks for 5000 bytes, then reports what it was offered each time.
__attribute__((visibility("default"))) int ProbeGrow(char* buffer, int* size, const char*)
{
    if (*size < 5000) {
        firstOffer = *size;
        *size = 5000;
        return 0;
    }
    std::string text = "First=" + std::to_string(firstOffer) + "\nSecond=" + std::to_string(*size) + "\nPad=";
    text.append(4000, 'x');
    return Write(buffer, size, text);
}

__attribute__((visibility("default"))) int ProbeFail(char*, int*, const char*)
{
    return 7;
}
}
