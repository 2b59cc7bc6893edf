#pragma once

#include "net/SocketManager.h"

#include <mutex>

typedef void CURL;
struct curl_slist;

namespace BramoInstaller::Qarv {

/// The socket manager over one libcurl easy handle. The handle is reset before every request, so nothing
/// (credentials, proxy, headers) carries over from one request to the next.
class SocketManagerImpl : public SocketManager
{
public:
    SocketManagerImpl();
    ~SocketManagerImpl() override;
    SocketManagerImpl(const SocketManagerImpl&) = delete;
    SocketManagerImpl& operator=(const SocketManagerImpl&) = delete;

    bool request(TransactionConfig& config) override;

private:
    void setOptions(const TransactionConfig& config, std::string& response, ::curl_slist*& headers);

    CURL* handle = nullptr;
    std::mutex mutex;
};

} // namespace BramoInstaller::Qarv
