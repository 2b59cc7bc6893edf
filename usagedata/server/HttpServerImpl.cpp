#include "server/HttpServerImpl.h"

#include "server/HttpHead.h"
#include "util/DebugLog.h"
#include "util/Strings.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace BramoInstaller::Qarv {

namespace {

std::string clientText(const struct sockaddr_storage& address)
{
    if (address.ss_family != AF_INET)
        return "[?AF?" + std::to_string(address.ss_family) + "]";
    const auto& v4 = reinterpret_cast<const struct sockaddr_in&>(address);
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(ntohs(v4.sin_port));
}

bool makeNonBlocking(int socket)
{
    const int flags = ::fcntl(socket, F_GETFL, 0);
    return flags >= 0 && ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Content-Length as a plain decimal number; anything else, a sign included, counts as too long.
bool parseLength(const std::string& text, std::size_t limit, std::size_t& length)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const unsigned long long value = std::stoull(text);
    if (value > limit)
        return false;
    length = static_cast<std::size_t>(value);
    return true;
}

} // namespace

HttpHandler::~HttpHandler() = default;
HttpServer::~HttpServer() = default;

std::shared_ptr<HttpServer> create_server(const std::string& host, uint16_t port,
                                          std::map<std::string, std::shared_ptr<HttpHandler>> handlers)
{
    return std::make_shared<HttpServerImpl>(host, port, handlers);
}

HttpServerImpl::HttpServerImpl(const std::string& host, uint16_t port,
                               const std::map<std::string, std::shared_ptr<HttpHandler>>& handlers)
{
    for (const auto& [handlerName, handler] : handlers) {
        handlerList.emplace_back("/" + handlerName, handler);
        debug_printf(1, "HttpServer: Added handler for %s", ("/" + handlerName).c_str());
    }
    name = host;
    serverKeepAlive = false;
    if (!started.exchange(true)) {
        listen(host, port);
        debug_msg(1, "Reactor: Starting...");
        stop = false;
        try {
            reactor = std::thread(&HttpServerImpl::run, this);
        } catch (...) {
            ::close(listener);
            throw;
        }
    }
}

HttpServerImpl::~HttpServerImpl()
{
    if (started.exchange(false)) {
        debug_msg(1, "Reactor: Stopping...");
        stop = true;
        if (reactor.joinable())
            reactor.join();
    }
    handlerList.clear();
    for (const auto& entry : connections)
        ::close(entry.first);
    connections.clear();
    if (listener >= 0)
        ::close(listener);
}

void HttpServerImpl::listen(const std::string& host, uint16_t port)
{
    struct addrinfo hints
    {
    };
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    struct addrinfo* found = nullptr;
    // An empty host would mean every interface; this server only ever listens where it is told.
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        throw std::system_error(std::make_error_code(std::errc::address_not_available),
                                "cannot resolve " + host);
    struct sockaddr_in address
    {
    };
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    address.sin_port = htons(port);

    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    if (listener < 0 || !makeNonBlocking(listener) ||
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        ::bind(listener, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 10) != 0) {
        const int error = errno;
        if (listener >= 0)
            ::close(listener);
        listener = -1;
        throw std::system_error(error, std::generic_category(), "cannot listen on " + host);
    }
    struct sockaddr_storage bound
    {
    };
    socklen_t length = sizeof bound;
    ::getsockname(listener, reinterpret_cast<struct sockaddr*>(&bound), &length);
    boundPort = ntohs(reinterpret_cast<struct sockaddr_in&>(bound).sin_port);
    debug_printf(1, "HttpServer: Listening on %s", clientText(bound).c_str());
}

std::string HttpServerImpl::handler_url(const std::string& handlerName)
{
    for (const auto& entry : handlerList)
        if (entry.first == "/" + handlerName)
            return "http://" + name + ":" + std::to_string(boundPort) + "/" + handlerName;
    return {};
}

void HttpServerImpl::run()
{
    debug_msg(1, "Reactor: Thread started");
    std::vector<struct pollfd> watched;
    while (!stop) {
        watched.clear();
        if (connections.size() < kMaxConnections)
            watched.push_back({listener, POLLIN, 0});
        for (const auto& [socket, connection] : connections)
            watched.push_back({socket, static_cast<short>(connection.want_write ? POLLOUT : POLLIN), 0});
        const int ready = ::poll(watched.data(), watched.size(), 500);
        if (ready <= 0)
            continue;
        for (const struct pollfd& entry : watched) {
            if (entry.revents == 0)
                continue;
            if (entry.fd == listener) {
                accept_connections();
                continue;
            }
            const auto found = connections.find(entry.fd);
            if (found == connections.end())
                continue;
            if (entry.revents & POLLOUT)
                on_write(found->second);
            else
                on_read(found->second);
        }
    }
}

void HttpServerImpl::accept_connections()
{
    while (connections.size() < kMaxConnections) {
        struct sockaddr_storage peer
        {
        };
        socklen_t length = sizeof peer;
        const int socket =
            ::accept4(listener, reinterpret_cast<struct sockaddr*>(&peer), &length, SOCK_CLOEXEC);
        if (socket < 0)
            return;
        if (!makeNonBlocking(socket)) {
            ::close(socket);
            continue;
        }
        Connection& connection = connections[socket];
        connection.socket = socket;
        connection.request.client = clientText(peer);
    }
}

void HttpServerImpl::on_read(Connection& connection)
{
    char buffer[2048];
    const ssize_t received = ::recv(connection.socket, buffer, sizeof buffer, 0);
    if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (received <= 0) {
        close_connection(connection.socket);
        return;
    }
    // A finished connection only waits for the peer to close; what else it sends is not read.
    if (connection.state == State::Finished)
        return;
    connection.input.append(buffer, static_cast<std::size_t>(received));
    process(connection);
}

void HttpServerImpl::on_write(Connection& connection)
{
    if (send_output(connection))
        process(connection);
}

bool HttpServerImpl::send_output(Connection& connection)
{
    while (!connection.output.empty()) {
        const ssize_t sent =
            ::send(connection.socket, connection.output.data(), connection.output.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0) {
            connection.want_write = errno == EAGAIN || errno == EWOULDBLOCK;
            if (!connection.want_write)
                close_connection(connection.socket);
            return false;
        }
        connection.output.erase(0, static_cast<std::size_t>(sent));
    }
    connection.want_write = false;
    return true;
}

void HttpServerImpl::fail(Connection& connection, int status)
{
    connection.response.status = status;
    connection.keep_alive = false;
    connection.state = State::Answering;
}

bool HttpServerImpl::read_head(Connection& connection)
{
    std::size_t end = connection.input.find("\r\n\r\n");
    std::size_t terminator = 4;
    if (end == std::string::npos) {
        end = connection.input.find("\n\n");
        terminator = 2;
    }
    const std::size_t headLength = end == std::string::npos ? connection.input.size() : end;
    if (headLength > kMaxHeadSize) {
        debug_printf(1, "HttpServer: [%s] headers too long - %zu", connection.request.client.c_str(),
                     headLength);
        fail(connection, 431);
        return true;
    }
    if (end == std::string::npos)
        return false;
    HttpRequest& request = connection.request;
    if (!HttpHead::parse(connection.input.substr(0, end), request)) {
        debug_printf(1, "HttpServer: [%s] invalid headers", request.client.c_str());
        fail(connection, 400);
        return true;
    }
    connection.protocol_known = true;
    debug_printf(1, "HttpServer: [%s] %s %s %s", request.client.c_str(), request.method.c_str(),
                 request.target.c_str(), request.protocol.c_str());
    connection.input.erase(0, end + terminator);
    const bool http11 = request.protocol == "HTTP/1.1";
    connection.keep_alive = http11;
    const auto header = [&request](const char* headerName) {
        const auto found = request.headers.find(headerName);
        return found == request.headers.end() ? std::string() : found->second;
    };
    const std::string connectionHeader = uppercase(header("Connection"));
    if (connectionHeader == "KEEP-ALIVE")
        connection.keep_alive = true;
    else if (connectionHeader == "CLOSE")
        connection.keep_alive = false;
    connection.expected_body = 0;
    if (request.headers.count("Content-Length") &&
        !parseLength(header("Content-Length"), kMaxBodySize, connection.expected_body)) {
        debug_printf(1, "HttpServer: [%s] content too long - %s", request.client.c_str(),
                     header("Content-Length").c_str());
        fail(connection, 413);
        return true;
    }
    if (http11 && request.headers.count("Expect")) {
        if (uppercase(header("Expect")) != "100-CONTINUE") {
            debug_printf(1, "HttpServer: [%s] unknown expectation - %s", request.client.c_str(),
                         header("Expect").c_str());
            fail(connection, 417);
            return true;
        }
        connection.output = "HTTP/1.1 100 Continue\r\n\r\n";
        connection.state = State::SendingContinue;
        return true;
    }
    connection.state = State::ReadingBody;
    return true;
}

bool HttpServerImpl::answer(Connection& connection)
{
    HttpResponse& response = connection.response;
    HttpRequest& request = connection.request;
    response.reason.clear();
    response.headers.clear();
    response.body.clear();
    if (response.status == 0) {
        response.status = 404;
        for (const auto& [path, handler] : handlerList) {
            if (request.target.compare(0, path.size(), path) != 0)
                continue;
            int result = 0;
            try {
                result = handler->handle(request, response);
            } catch (...) {
                debug_printf(1, "HttpServer: [%s] handler failed", request.client.c_str());
                response = HttpResponse();
                result = 500;
            }
            if (result == -1) {
                close_connection(connection.socket);
                return false;
            }
            if (result != 0) {
                response.status = result;
                break;
            }
        }
    }
    if (response.reason.empty())
        response.reason = HttpHead::reason_phrase(response.status);
    // This server closes every connection after one answer, and says so.
    connection.keep_alive = connection.keep_alive && serverKeepAlive;
    response.headers["Host"] = name;
    response.headers["Connection"] = connection.keep_alive ? "keep-alive" : "close";
    response.headers["Date"] = HttpHead::http_date();
    response.headers["Content-Length"] = std::to_string(response.body.size());
    const std::string protocol = connection.protocol_known ? request.protocol : "HTTP/1.1";
    std::string head = protocol + " " + std::to_string(response.status) + " " + response.reason + "\r\n";
    for (const auto& [headerName, value] : response.headers)
        head += headerName + ": " + value + "\r\n";
    connection.output = head + "\r\n";
    return true;
}

bool HttpServerImpl::process(Connection& connection)
{
    for (;;) {
        switch (connection.state) {
        case State::Waiting:
            connection.response = HttpResponse();
            connection.response.status = 0;
            connection.protocol_known = false;
            connection.state = State::ReadingHead;
            break;
        case State::ReadingHead:
            if (!read_head(connection))
                return true;
            break;
        case State::SendingContinue:
            if (!send_output(connection))
                return connections.count(connection.socket) > 0;
            connection.state = State::ReadingBody;
            break;
        case State::ReadingBody:
            if (connection.input.size() < connection.expected_body)
                return true;
            connection.request.body = connection.input.substr(0, connection.expected_body);
            connection.input.erase(0, connection.expected_body);
            connection.state = State::Answering;
            break;
        case State::Answering: {
            const int socket = connection.socket;
            if (!answer(connection))
                return false;
            if (!connections.count(socket))
                return false;
            connection.state = State::SendingHead;
            break;
        }
        case State::SendingHead:
            if (!send_output(connection))
                return connections.count(connection.socket) > 0;
            connection.output = std::move(connection.response.body);
            connection.state = State::SendingBody;
            break;
        case State::SendingBody:
            if (!send_output(connection))
                return connections.count(connection.socket) > 0;
            if (connection.keep_alive) {
                connection.state = State::Waiting;
                if (connection.input.empty())
                    return true;
                break;
            }
            ::shutdown(connection.socket, SHUT_WR);
            connection.input.clear();
            connection.state = State::Finished;
            return true;
        case State::Finished:
            return true;
        }
    }
}

void HttpServerImpl::close_connection(int socket)
{
    const auto found = connections.find(socket);
    if (found == connections.end())
        return;
    if (found->second.state != State::Waiting && found->second.state != State::Finished)
        debug_printf(1, "HttpServer: [%s] connection closed unexpectedly",
                     found->second.request.client.c_str());
    ::close(socket);
    connections.erase(found);
}

} // namespace BramoInstaller::Qarv
