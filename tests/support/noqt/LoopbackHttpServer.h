#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace BramoInstaller::TestSupport::NoQt {

/// What the server does wrong on purpose.
enum class HttpFault
{
    None,
    InternalError, // any method answers 500 with the body "server error"
};

struct RecordedRequest
{
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

/// An HTTP/1.1 (or HTTPS, with OpenSSL) server on 127.0.0.1 for tests, made of plain sockets and threads
/// of its own: serves files from memory to GET and HEAD, echoes POST bodies, records every request, and
/// injects faults per path. Connections are kept open between requests as HTTP/1.1 clients expect.
class LoopbackHttpServer
{
public:
    /// The PEM files a TLS server presents: its certificate followed by the intermediates, and its key.
    struct TlsIdentity
    {
        std::string certificateChainFile;
        std::string keyFile;
    };

    LoopbackHttpServer();
    explicit LoopbackHttpServer(const TlsIdentity& identity);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// A port of 127.0.0.1 where nothing listens: one that was just given up.
    static uint16_t ClosedPort();

    bool IsListening() const { return port != 0; }
    uint16_t Port() const { return port; }
    /// "http://127.0.0.1:PORT/path" (https for a TLS server).
    std::string Url(const std::string& path) const;

    void AddFile(const std::string& path, const std::string& content);
    /// The fault hits the next `times` requests for the path (every one when negative).
    void SetFault(const std::string& path, HttpFault fault, int times = -1);
    /// Every answer waits this long first.
    void SetResponseDelay(int ms);

    std::vector<RecordedRequest> Requests() const;
    /// The requests with the method, and for the path when one is given.
    int CountRequests(const std::string& method, const std::string& path = {}) const;

private:
    class Connection;
    struct Answer
    {
        int status = 200;
        std::string reason = "OK";
        std::string contentType;
        std::string body;
    };

    void Open(const TlsIdentity* identity);
    void Listen();
    void Serve(int socket);
    Answer Handle(const RecordedRequest& request);
    /// Waits out the response delay; false when the server is going meanwhile.
    bool WaitBeforeAnswer();

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, std::string> files;
    std::map<std::string, std::pair<HttpFault, int>> faults;
    int responseDelay = 0;
    std::vector<RecordedRequest> records;
    std::set<int> openSockets;
    std::vector<std::thread> connections;

    std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)> tls;
    int listening = -1;
    int wake[2] = {-1, -1};
    uint16_t port = 0;
    std::thread listener;
};

} // namespace BramoInstaller::TestSupport::NoQt
