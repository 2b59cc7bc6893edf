/*
 * Answers HTTP requests on loopback from tables in memory that a test fills while the server runs.
 * A listener thread accepts connections and gives each a thread in Serve, which reads a request,
 * lets Handle record it and choose the answer, waits out the delay and writes the response. One
 * mutex guards the tables, the records, the open sockets and the stop flag. The port, the wake
 * pipe and the TLS context need no lock: they are set before the listener starts and stay
 * unchanged until the threads are joined.
 */
#include "tests/support/noqt/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace BramoInstaller::TestSupport::NoQt {

namespace {

std::string Lower(std::string text)
{
    // tolower is undefined for negative values, so the characters pass through unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The name must be given in lower case, as ParseHead stores it; a header that is absent reads like
// an empty one.
std::string HeaderValue(const RecordedRequest& request, const std::string& name)
{
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string() : found->second;
}

// The request line and the headers, without the blank line that ends them.
RecordedRequest ParseHead(const std::string& head)
{
    RecordedRequest request;
    std::size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4,
    // "/a". A query string stays part of the path.
    const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    if (firstSpace != std::string::npos)
        request.path = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    while (lineEnd != std::string::npos) {
        // Each round takes the line after lineEnd; the last one has no line end of its own and
        // runs to the end of the head. A head without headers skips the loop.
        const std::size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line =
            head.substr(lineEnd + 2, next == std::string::npos ? next : next - lineEnd - 2);
        const std::size_t colon = line.find(':');
        // Lines without a colon or with nothing before it are dropped; of a repeated header the
        // last value stays.
        if (colon != std::string::npos && colon > 0)
            request.headers[Lower(Trimmed(line.substr(0, colon)))] = Trimmed(line.substr(colon + 1));
        lineEnd = next;
    }
    return request;
}

// With wantedPort 0 the system picks a free port, and getsockname tells which one. The caller owns
// the returned socket, which is bound but not yet listening.
int LoopbackSocket(uint16_t wantedPort, uint16_t& boundPort)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    const int reuse = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    struct sockaddr_in address
    {
    };
    address.sin_family = AF_INET;
    address.sin_port = htons(wantedPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<struct sockaddr*>(&address), &length) != 0) {
        ::close(socket);
        return -1;
    }
    boundPort = ntohs(address.sin_port);
    return socket;
}

} // namespace

// One accepted connection, plain or TLS, read and written as a stream of bytes.
class LoopbackHttpServer::Connection
{
public:
    // The TLS handshake runs right here and blocks, which is why Serve constructs the object on
    // the connection's own thread. The socket is borrowed: Serve closes it.
    Connection(int socket, SSL_CTX* context) : socket(socket)
    {
        if (!context)
            return;
        ssl = SSL_new(context);
        if (!ssl || SSL_set_fd(ssl, socket) != 1 || SSL_accept(ssl) != 1) {
            // OpenSSL keeps errors in a queue per thread, and leftovers could distort the result
            // of a later call.
            ERR_clear_error();
            failed = true;
        }
    }
    ~Connection()
    {
        if (ssl) {
            // SSL_shutdown tells the peer that the stream ends properly; it must not be called
            // after a failed handshake.
            if (!failed)
                SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        ERR_clear_error();
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Usable() const { return !failed; }

    /// Appends what arrives next; false when the peer closed or the connection broke.
    bool Read(std::string& into)
    {
        char buffer[16384];
        const int received = ssl ? SSL_read(ssl, buffer, sizeof buffer)
                                 : static_cast<int>(::recv(socket, buffer, sizeof buffer, 0));
        if (received <= 0)
            return false;
        into.append(buffer, static_cast<std::size_t>(received));
        return true;
    }

    // Loops because a single call may take only part of the bytes; true means that all of them
    // were handed over.
    bool Write(const std::string& bytes)
    {
        for (std::size_t done = 0; done < bytes.size();) {
            // SSL_write takes an int, so larger bodies go out in pieces of at most 1 MiB.
            const int size = static_cast<int>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
            const int sent = ssl ? SSL_write(ssl, bytes.data() + done, size)
                                 : static_cast<int>(::send(socket, bytes.data() + done, size, MSG_NOSIGNAL));
            if (sent <= 0)
                return false;
            done += static_cast<std::size_t>(sent);
        }
        return true;
    }

private:
    int socket;
    SSL* ssl = nullptr;
    bool failed = false;
};

LoopbackHttpServer::LoopbackHttpServer() : tls(nullptr, SSL_CTX_free)
{
    Open(nullptr);
}

LoopbackHttpServer::LoopbackHttpServer(const TlsIdentity& identity) : tls(nullptr, SSL_CTX_free)
{
    Open(&identity);
}

// The order matters: raise the flag, wake whatever blocks, join the listener, then the
// connections, and close the descriptors last, when no thread uses them any more.
LoopbackHttpServer::~LoopbackHttpServer()
{
    {
        // Serve removes and closes a socket under this same lock, so the numbers in openSockets
        // still belong to open connections and not to a descriptor that was reused.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        // Connections blocked in a read wake up to a closed socket.
        for (const int socket : openSockets)
            ::shutdown(socket, SHUT_RDWR);
    }
    // Ends the response delays that connections are waiting out.
    stopped.notify_all();
    if (wake[1] >= 0 && ::write(wake[1], "x", 1) < 0) {
        // The listener also ends when the pipe is closed below.
    }
    if (listener.joinable())
        listener.join();
    // Only the listener adds threads and it has been joined, so the list is final. The joins
    // happen outside the lock because Serve needs the mutex to finish.
    std::vector<std::thread> finishing;
    {
        std::lock_guard<std::mutex> lock(mutex);
        finishing.swap(connections);
    }
    for (std::thread& connection : finishing)
        connection.join();
    for (const int descriptor : {listening, wake[0], wake[1]}) {
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

// Returns 0 when no socket could be bound.
uint16_t LoopbackHttpServer::ClosedPort()
{
    uint16_t port = 0;
    const int socket = LoopbackSocket(0, port);
    if (socket >= 0)
        ::close(socket);
    return port;
}

// Throws nothing on failure but returns early with port still 0, which is what IsListening
// reports.
void LoopbackHttpServer::Open(const TlsIdentity* identity)
{
    // A peer that goes away while it is answered must not end the test program; TLS writes go through
    // write(2), which has no flag against the signal.
    ::signal(SIGPIPE, SIG_IGN);
    if (identity) {
        tls.reset(SSL_CTX_new(TLS_server_method()));
        if (!tls ||
            SSL_CTX_use_certificate_chain_file(tls.get(), identity->certificateChainFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls.get(), identity->keyFile.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_check_private_key(tls.get()) != 1) {
            ERR_clear_error();
            return;
        }
    }
    uint16_t bound = 0;
    listening = LoopbackSocket(0, bound);
    if (listening < 0 || ::listen(listening, 64) != 0 || ::pipe2(wake, O_CLOEXEC) != 0)
        return;
    // The port is set only after every step has succeeded, and the thread starts last because
    // Listen uses the socket and the pipe at once.
    port = bound;
    listener = std::thread([this] { Listen(); });
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port) + path;
}

void LoopbackHttpServer::AddFile(const std::string& path, const std::string& content)
{
    std::lock_guard<std::mutex> lock(mutex);
    files[path] = content;
}

// Replaces an earlier fault for the path together with its remaining count; a count of 0 leaves
// the path without a fault.
void LoopbackHttpServer::SetFault(const std::string& path, HttpFault fault, int times)
{
    std::lock_guard<std::mutex> lock(mutex);
    faults[path] = {fault, times};
}

void LoopbackHttpServer::SetResponseDelay(int ms)
{
    std::lock_guard<std::mutex> lock(mutex);
    responseDelay = ms;
}

// Returns a copy, so the caller can look through it while further requests arrive.
std::vector<RecordedRequest> LoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return records;
}

int LoopbackHttpServer::CountRequests(const std::string& method, const std::string& path) const
{
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [&](const RecordedRequest& request) {
            return request.method == method && (path.empty() || request.path == path);
        }));
}

void LoopbackHttpServer::Listen()
{
    for (;;) {
        // The wait has no time limit; a byte in the wake pipe is what ends it when the server goes
        // away.
        struct pollfd entries[2] = {{listening, POLLIN, 0}, {wake[0], POLLIN, 0}};
        if (::poll(entries, 2, -1) < 0)
            continue;
        if (entries[1].revents != 0)
            return;
        const int socket = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        // The check and the insertion share one lock: either the destructor finds the socket in
        // openSockets and shuts it down, or this thread sees the flag and closes it.
        std::lock_guard<std::mutex> lock(mutex);
        if (stopping) {
            ::close(socket);
            return;
        }
        openSockets.insert(socket);
        connections.emplace_back([this, socket] { Serve(socket); });
    }
}

// Runs on the connection's own thread, one request after another, until the peer closes, asks for
// closing or the server stops. The inner block destroys the Connection first, so that TLS can
// still say goodbye on an open socket.
void LoopbackHttpServer::Serve(int socket)
{
    {
        Connection connection(socket, tls.get());
        // Lives longer than one request: bytes read past a body are the start of the next request
        // and must be kept.
        std::string buffer;
        while (connection.Usable()) {
            std::size_t headEnd;
            while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
                if (!connection.Read(buffer))
                    break;
            }
            if (headEnd == std::string::npos)
                break;
            RecordedRequest request = ParseHead(buffer.substr(0, headEnd));
            // The 4 extra bytes are the blank line that ends the head.
            buffer.erase(0, headEnd + 4);
            // A client that asks first is told to go on rather than made to wait for its own time-out.
            if (Lower(HeaderValue(request, "expect")) == "100-continue" &&
                !connection.Write("HTTP/1.1 100 Continue\r\n\r\n"))
                break;
            // Without a Content-Length the text is empty and parses as 0, so the request has no
            // body.
            const std::size_t length =
                std::strtoull(HeaderValue(request, "content-length").c_str(), nullptr, 10);
            bool complete = true;
            // Part of the body may have arrived with the head; reading goes on only for the rest,
            // and a peer that closes too early gets no answer.
            while (buffer.size() < length && (complete = connection.Read(buffer))) {
            }
            if (!complete)
                break;
            request.body = buffer.substr(0, length);
            buffer.erase(0, length);

            // The request is recorded before the delay, so a test can already see it while the
            // client still waits.
            const Answer answer = Handle(request);
            if (!WaitBeforeAnswer())
                break;
            std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " " + answer.reason + "\r\n";
            if (!answer.contentType.empty())
                response += "Content-Type: " + answer.contentType + "\r\n";
            // HEAD announces the length that GET would send but leaves the body out; on a kept
            // connection a body would be taken for the next response.
            response += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n";
            if (request.method != "HEAD")
                response += answer.body;
            if (!connection.Write(response) || Lower(HeaderValue(request, "connection")) == "close")
                break;
        }
    }
    // Removal and close stay under one lock, so the destructor cannot shut down a number that
    // already belongs to something else.
    std::lock_guard<std::mutex> lock(mutex);
    openSockets.erase(socket);
    ::close(socket);
}

LoopbackHttpServer::Answer LoopbackHttpServer::Handle(const RecordedRequest& request)
{
    std::lock_guard<std::mutex> lock(mutex);
    // Recorded before anything is decided, so requests answered with 500 or 404 count as well.
    records.push_back(request);
    Answer answer;
    const auto fault = faults.find(request.path);
    if (fault != faults.end() && fault->second.first == HttpFault::InternalError &&
        fault->second.second != 0) {
        // A count of 2 gives two answers with 500 and then rests at 0, where the path works
        // normally again; a negative count is never lowered and so lasts.
        if (fault->second.second > 0)
            --fault->second.second;
        answer.status = 500;
        answer.reason = "Internal Server Error";
        answer.body = "server error";
        return answer;
    }
    // POST is echoed for any path, whether or not a file was added there.
    if (request.method == "POST") {
        answer.contentType = "application/octet-stream";
        answer.body = request.body;
        return answer;
    }
    const auto file = files.find(request.path);
    if ((request.method == "GET" || request.method == "HEAD") && file != files.end()) {
        answer.contentType = "application/octet-stream";
        answer.body = file->second;
        return answer;
    }
    answer.status = 404;
    answer.reason = "Not Found";
    answer.body = "not found";
    return answer;
}

// The wait releases the mutex, so other connections go on meanwhile. The delay is read once at the
// start, and a later change affects only later answers.
bool LoopbackHttpServer::WaitBeforeAnswer()
{
    std::unique_lock<std::mutex> lock(mutex);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(responseDelay);
    return !stopped.wait_until(lock, until, [this] { return stopping; });
}

} // namespace BramoInstaller::TestSupport::NoQt
