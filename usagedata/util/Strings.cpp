#include "util/Strings.h"

#include <algorithm>
#include <cctype>

namespace BramoInstaller::Qarv {

std::string uppercase(const std::string& text)
{
    std::string result = text;
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

bool contains_string_any_case(const std::string& text, const std::string& part)
{
    return uppercase(text).find(uppercase(part)) != std::string::npos;
}

bool is_plain_name(const std::string& text)
{
    if (text.empty() || text == "." || text.find("..") != std::string::npos)
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](unsigned char c) { return c == '/' || c == '\\' || c < 0x20 || c == 0x7f; });
}

} // namespace BramoInstaller::Qarv
