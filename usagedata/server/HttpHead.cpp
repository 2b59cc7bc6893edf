#include "server/HttpHead.h"

#include <cctype>
#include <ctime>
#include <map>

namespace BramoInstaller::Qarv::HttpHead {

namespace {

// One line up to LF, an optional CR before it removed; false when no LF follows.
bool nextLine(const std::string& text, std::size_t& offset, std::string& line)
{
    const std::size_t end = text.find('\n', offset);
    if (end == std::string::npos)
        return false;
    line = text.substr(offset, end - offset);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    offset = end + 1;
    return true;
}

bool parseRequestLine(const std::string& line, HttpRequest& request)
{
    const std::size_t methodEnd = line.find(' ');
    if (methodEnd == std::string::npos || methodEnd == 0)
        return false;
    const std::size_t targetStart = line.find_first_not_of(' ', methodEnd);
    if (targetStart == std::string::npos)
        return false;
    const std::size_t targetEnd = line.find(' ', targetStart);
    if (targetEnd == std::string::npos)
        return false;
    const std::size_t protocolStart = line.find_first_not_of(' ', targetEnd);
    if (protocolStart == std::string::npos)
        return false;
    request.method = line.substr(0, methodEnd);
    request.target = line.substr(targetStart, targetEnd - targetStart);
    request.protocol = line.substr(protocolStart);
    return request.protocol.find('\r') == std::string::npos;
}

bool parseHeaderLine(const std::string& line, HttpRequest& request)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const std::string name = line.substr(0, colon);
    if (name.find_first_of(" \t\r\n") != std::string::npos)
        return false;
    std::size_t valueStart = colon + 1;
    while (valueStart < line.size() && (line[valueStart] == ' ' || line[valueStart] == '\t'))
        ++valueStart;
    const std::string value = line.substr(valueStart);
    if (value.find('\r') != std::string::npos)
        return false;
    std::string& stored = request.headers[canonical_name(name)];
    stored = stored.empty() ? value : stored + "," + value;
    return true;
}

} // namespace

std::string canonical_name(const std::string& name)
{
    std::string result = name;
    bool upper = true;
    for (char& c : result) {
        c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                    : std::tolower(static_cast<unsigned char>(c)));
        upper = c == '-';
    }
    return result;
}

bool parse(const std::string& head, HttpRequest& request)
{
    // The head arrives without its empty last line; give each line its end back for one reading rule.
    const std::string text = head + "\n";
    std::size_t offset = 0;
    std::string line;
    if (!nextLine(text, offset, line) || !parseRequestLine(line, request))
        return false;
    request.headers.clear();
    while (offset < text.size()) {
        if (!nextLine(text, offset, line) || !parseHeaderLine(line, request))
            return false;
    }
    return true;
}

std::string reason_phrase(int status)
{
    static const std::map<int, const char*> phrases = {
        {100, "Continue"},
        {101, "Switching Protocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "Non-Authoritative Information"},
        {204, "No Content"},
        {205, "Reset Content"},
        {206, "Partial Content"},
        {300, "Multiple Choices"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {305, "Use Proxy"},
        {306, "Switch Proxy"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Payload Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {421, "Misdirected Request"},
        {426, "Upgrade Required"},
        {428, "Precondition Required"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
        {506, "Variant Also Negotiates"},
        {510, "Not Extended"},
        {511, "Network Authentication Required"},
    };
    const auto found = phrases.find(status);
    return found == phrases.end() ? "???" : found->second;
}

std::string http_date()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[parts.tm_wday],
                  parts.tm_mday, months[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                  parts.tm_sec);
    return text;
}

} // namespace BramoInstaller::Qarv::HttpHead
