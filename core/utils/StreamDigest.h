#pragma once

#include "core/types/ChecksumAlgorithm.h"

#include <QByteArray>
#include <QString>

#include <memory>

struct evp_md_ctx_st;

namespace BramoInstaller::Core::Utils {

/// A SHA-2 digest computed piece by piece, as the bytes come (OpenSSL's, which uses the processor's SHA
/// instructions where it has them).
class StreamDigest
{
public:
    /// Throws CoreException with "Unknown hash calculation error." when the digest cannot be set up.
    explicit StreamDigest(ChecksumAlgorithm algorithm);
    ~StreamDigest();
    StreamDigest(const StreamDigest&) = delete;
    StreamDigest& operator=(const StreamDigest&) = delete;

    /// Throws CoreException with "Unknown hash calculation error." on failure.
    void Add(const char* data, qint64 size);
    /// The digest of everything added as lower-case hexadecimal; the digest then starts again empty.
    /// Throws as Add does.
    QString Result();
    /// Forgets everything added. Throws as Add does.
    void Reset();

private:
    struct ContextDeleter
    {
        void operator()(evp_md_ctx_st* context) const;
    };

    ChecksumAlgorithm algorithm;
    std::unique_ptr<evp_md_ctx_st, ContextDeleter> context;
};

} // namespace BramoInstaller::Core::Utils
