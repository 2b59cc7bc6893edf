/*
 * Exchanges raw bytes with a server on loopback over one blocking socket. The constructor
 * connects, Send writes, and both reading methods collect pieces through ReadSome until their
 * condition, the deadline or the peer ends the loop. Failures are not thrown: they show in
 * Connected, PeerClosed and the return values.
 */
#include "tests/support/noqt/RawTcpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace BramoInstaller::TestSupport::NoQt {

RawTcpClient::RawTcpClient(const std::string& address, uint16_t port)
{
    struct sockaddr_in peer
    {
    };
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    // Only loopback addresses are ever a target.
    if (::inet_pton(AF_INET, address.c_str(), &peer.sin_addr) != 1 ||
        (ntohl(peer.sin_addr.s_addr) >> 24) != 127)
        return;
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<struct sockaddr*>(&peer), sizeof peer) != 0) {
        ::close(socket);
        socket = -1;
    }
}

RawTcpClient::~RawTcpClient()
{
    if (socket >= 0)
        ::close(socket);
}

// True means that the system took all bytes, not that the peer has read them.
bool RawTcpClient::Send(const std::string& bytes)
{
    for (std::size_t done = 0; socket >= 0 && done < bytes.size();) {
        const ssize_t sent = ::send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return socket >= 0;
}

// Appends one piece of at most 4096 bytes. False covers a passed deadline as well as a closed
// connection; only the latter, or a receive error, sets closed.
bool RawTcpClient::ReadSome(std::string& into, std::chrono::steady_clock::time_point until)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (socket < 0 || closed || left.count() <= 0)
        return false;
    struct pollfd entry = {socket, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char buffer[4096];
    const ssize_t received = ::recv(socket, buffer, sizeof buffer, 0);
    if (received <= 0) {
        closed = true;
        return false;
    }
    into.append(buffer, static_cast<std::size_t>(received));
    return true;
}

std::string RawTcpClient::ReadUntilClosed(std::chrono::milliseconds limit)
{
    std::string received;
    // Fixed once, so a peer that keeps sending small pieces cannot stretch the limit.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (ReadSome(received, until)) {
    }
    return received;
}

std::string RawTcpClient::ReadUntil(const std::string& text, std::chrono::milliseconds limit)
{
    std::string received;
    const auto until = std::chrono::steady_clock::now() + limit;
    // Searching everything received so far also finds a text split over two pieces. Bytes that
    // arrived after the text are returned too and will not appear in the next call.
    while (received.find(text) == std::string::npos && ReadSome(received, until)) {
    }
    return received;
}

} // namespace BramoInstaller::TestSupport::NoQt
