#pragma once

#include "server/HttpServer.h"

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace BramoInstaller::Qarv {

/// The local server: one listening socket on the given host and a reactor thread that polls it and every
/// connection (non-blocking sockets, at most 500 ms per wait so that a stop is seen), serving each
/// connection through a small state machine: head, optional "100 Continue", body, handler, answer, close.
class HttpServerImpl : public HttpServer
{
public:
    HttpServerImpl(const std::string& host, uint16_t port,
                   const std::map<std::string, std::shared_ptr<HttpHandler>>& handlers);
    ~HttpServerImpl() override;
    HttpServerImpl(const HttpServerImpl&) = delete;
    HttpServerImpl& operator=(const HttpServerImpl&) = delete;

    std::string handler_url(const std::string& name) override;

    static constexpr std::size_t kMaxHeadSize = 8192;
    static constexpr std::size_t kMaxBodySize = 0x200000;
    /// Connections beyond this wait in the listen queue until others end.
    static constexpr std::size_t kMaxConnections = 512;

private:
    enum class State
    {
        Waiting,
        ReadingHead,
        SendingContinue,
        ReadingBody,
        Answering,
        SendingHead,
        SendingBody,
        Finished,
    };

    struct Connection
    {
        int socket = -1;
        std::string input;
        std::string output;
        State state = State::Waiting;
        std::size_t expected_body = 0;
        bool keep_alive = false;
        // Error answers before the request line is read still need a protocol to speak.
        bool protocol_known = false;
        HttpRequest request;
        HttpResponse response;
        bool want_write = false;
    };

    void listen(const std::string& host, uint16_t port);
    void run();
    void accept_connections();
    void on_read(Connection& connection);
    void on_write(Connection& connection);
    /// False when the connection was closed on the way.
    bool process(Connection& connection);
    bool read_head(Connection& connection);
    void fail(Connection& connection, int status);
    /// False when the connection was closed by a handler.
    bool answer(Connection& connection);
    /// True when the buffer was sent whole; otherwise the connection waits for the socket to take more.
    bool send_output(Connection& connection);
    void close_connection(int socket);

    std::string name = "unnamed";
    bool serverKeepAlive = false;
    uint16_t boundPort = 0;
    int listener = -1;
    std::vector<std::pair<std::string, std::shared_ptr<HttpHandler>>> handlerList;
    std::map<int, Connection> connections;
    std::atomic<bool> started{false};
    std::atomic<bool> stop{false};
    std::thread reactor;
};

} // namespace BramoInstaller::Qarv
