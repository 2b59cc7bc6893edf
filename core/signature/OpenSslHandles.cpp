/*
 * Reports the oldest error in OpenSSL's queue as text and empties the queue, so that a later
 * failure is not described by a stale entry.
 */
#include "core/signature/OpenSslHandles.h"

#include <openssl/err.h>

#include <string>

namespace BramoInstaller::SignClient {

std::string TakeOpenSslErrorText()
{
    const unsigned long error = ERR_get_error();
    ERR_clear_error();
    if (error == 0) {
        return {};
    }
    char buffer[500] = {};
    ERR_error_string_n(error, buffer, sizeof buffer);
    return buffer;
}

} // namespace BramoInstaller::SignClient
