#pragma once

#include "tests/support/noqt/PatientWait.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace BramoInstaller::TestSupport::NoQt {

/// A blocking TCP client for servers under test that must see bytes exactly as written: half heads, bare
/// line ends, two requests in one write. Loopback addresses only.
class RawTcpClient
{
public:
    RawTcpClient(const std::string& address, uint16_t port);
    ~RawTcpClient();
    RawTcpClient(const RawTcpClient&) = delete;
    RawTcpClient& operator=(const RawTcpClient&) = delete;

    bool Connected() const { return socket >= 0; }
    bool Send(const std::string& bytes);
    /// What arrives until the peer closes or the limit passes.
    std::string ReadUntilClosed(std::chrono::milliseconds limit = std::chrono::milliseconds(PatientWaitMs));
    /// What arrives until the text has been seen (or the peer closes, or the limit passes).
    std::string ReadUntil(const std::string& text,
                          std::chrono::milliseconds limit = std::chrono::milliseconds(PatientWaitMs));
    /// Whether the peer closed before the limit.
    bool PeerClosed() const { return closed; }

private:
    bool ReadSome(std::string& into, std::chrono::steady_clock::time_point until);

    int socket = -1;
    bool closed = false;
};

} // namespace BramoInstaller::TestSupport::NoQt
