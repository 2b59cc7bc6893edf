#pragma once

#include "server/HttpServer.h"

#include <string>

// Reading request heads and writing answer heads of the local server.
namespace BramoInstaller::Qarv::HttpHead {

/// "content-length" -> "Content-Length".
std::string canonical_name(const std::string& name);
/// Parses the request line and the header lines of head (without its terminating empty line) into
/// request; false for a malformed head.
bool parse(const std::string& head, HttpRequest& request);
/// The registered reason phrase of the status; "???" for others.
std::string reason_phrase(int status);
/// The current time as "%a, %d %b %Y %H:%M:%S GMT".
std::string http_date();

} // namespace BramoInstaller::Qarv::HttpHead
