#pragma once

#include <qarv/qarv.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace BramoInstaller::Qarv {

/// One parsed request as a handler sees it.
struct HttpRequest
{
    /// The peer's dotted IPv4 address, ":" and its port.
    std::string client;
    std::string method;
    std::string target;
    std::string protocol;
    /// Names in canonical case ("Content-Length"); repeated headers joined with ",".
    std::map<std::string, std::string> headers;
    std::string body;
};

struct HttpResponse
{
    int32_t status = 404;
    /// The status's registered phrase when left empty.
    std::string reason;
    std::map<std::string, std::string> headers;
    std::string body;
};

/// A request handler of the local server. Called on the server's thread, one request at a time.
class QARV_EXPORT HttpHandler
{
public:
    virtual ~HttpHandler();
    /// 0 lets the next handler whose path matches try; -1 closes the connection without an answer; any other
    /// value is the answer's status.
    virtual int handle(HttpRequest& request, HttpResponse& response) = 0;
};

/// A small HTTP/1.1 server that stands in for the policy service and the metrics endpoint on this machine.
/// It serves one request per connection on one background thread and stops when its last reference goes.
class QARV_EXPORT HttpServer
{
public:
    virtual ~HttpServer();
    /// "http://" host ":" port "/" name for a registered handler (the port bound, also when the system
    /// picked it); empty for an unknown name.
    virtual std::string handler_url(const std::string& name) = 0;
};

/// Listens on host (an address or a name of this machine, never every interface) and port (0: the system
/// picks one). Each handler serves the targets that begin with "/" + its name. Throws std::system_error
/// when the address cannot be bound or the thread cannot be started.
QARV_EXPORT std::shared_ptr<HttpServer>
create_server(const std::string& host, uint16_t port,
              std::map<std::string, std::shared_ptr<HttpHandler>> handlers);

} // namespace BramoInstaller::Qarv
