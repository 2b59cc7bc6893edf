/*
 * Builds the set of trusted roots, and an optional list of accepted signers, from the files of one
 * folder. Current takes a fingerprint of that folder on each call and reuses the cached store
 * while it is unchanged; otherwise LoadRoots and LoadSigners fill a new one. Callers share the
 * store through a pointer to const, and IsAcceptedSigner then compares a certificate's key hash
 * and subject spellings with the list.
 */
#include "core/signature/TrustStore.h"

#include "core/platform/SystemRoots.h"
#include "core/signature/SignClientExceptions.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace BramoInstaller::SignClient {

namespace {

namespace fs = std::filesystem;

// Has no extension, so it is not read as a certificate, yet it counts in the fingerprint and an
// edit to it takes effect.
const char signersFileName[] = "signers";

bool IsCertificateFile(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".pem" || extension == ".crt";
}

// What the cached store was built from: a change of any file, name, size or time rebuilds it.
std::string FolderFingerprint(const std::string& folder, std::vector<std::string>& certificateFiles)
{
    // Starting with the folder makes a changed BRAMO_TRUST_DIR rebuild the store even when the
    // files look alike.
    std::string fingerprint = folder;
    std::error_code error;
    std::vector<fs::path> entries;
    // A missing folder gives no entries instead of an exception; the store then holds no roots.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        entries.push_back(it->path());
    }
    // Directory order is unspecified; unsorted, the same files could give different fingerprints.
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        std::error_code statusError;
        if (!fs::is_regular_file(entry, statusError)) {
            continue;
        }
        const auto size = fs::file_size(entry, statusError);
        const auto time = fs::last_write_time(entry, statusError).time_since_epoch().count();
        // A 40-byte signers file adds a new line with 'signers 40 ' and its time count.
        fingerprint +=
            '\n' + entry.filename().string() + ' ' + std::to_string(size) + ' ' + std::to_string(time);
        if (IsCertificateFile(entry)) {
            certificateFiles.push_back(entry.string());
        }
    }
    return fingerprint;
}

std::string Trimmed(const std::string& text)
{
    const auto notBlank = [](unsigned char c) {
        return !std::isspace(c);
    };
    // For '  ab ' first is offset 2 and last is 4. In blank text first is the end and last the
    // beginning, so the test below fails and the result is empty.
    const auto first = std::find_if(text.begin(), text.end(), notBlank);
    const auto last = std::find_if(text.rbegin(), text.rend(), notBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

std::string NameText(X509_NAME* name, unsigned long flags)
{
    BioPtr memory(BIO_new(BIO_s_mem()));
    if (!memory || X509_NAME_print_ex(memory.get(), name, 0, flags) < 0) {
        return {};
    }
    char* data = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &data);
    return length > 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
}

std::string SpkiSha256Hex(X509* certificate)
{
    // The hash covers the encoded public key with its algorithm, not the certificate, so a
    // certificate renewed with the same key keeps its hash. An empty result on failure matches no
    // entry, as key entries have 64 digits.
    unsigned char* encoded = nullptr;
    const int length = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(certificate), &encoded);
    if (length <= 0) {
        return {};
    }
    unsigned char hash[SHA256_DIGEST_LENGTH];
    SHA256(encoded, static_cast<size_t>(length), hash);
    OPENSSL_free(encoded);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : hash) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

// A line of 64 hexadecimal digits (colons allowed) names a key, in lower case; anything else is a name.
std::optional<std::string> AsKeyHash(const std::string& line)
{
    std::string hex;
    for (char c : line) {
        if (c == ':') {
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // 'AB:CD' is all hexadecimal but has four digits instead of 64, so it is taken as a name.
    return hex.size() == 2 * SHA256_DIGEST_LENGTH ? std::optional<std::string>(hex) : std::nullopt;
}

} // namespace

std::string TrustStore::GetTrustDirectory()
{
    const char* overridden = std::getenv("BRAMO_TRUST_DIR");
    if (overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return QFile::encodeName(Platform::SystemRoots::Below(QStringLiteral("etc/bramo/trust"))).toStdString();
}

std::shared_ptr<const TrustStore> TrustStore::Current()
{
    static std::mutex mutex;
    static std::string cachedFingerprint;
    static std::shared_ptr<const TrustStore> cached;

    const std::string folder = GetTrustDirectory();
    std::vector<std::string> certificateFiles;
    const std::string fingerprint = FolderFingerprint(folder, certificateFiles);

    std::lock_guard<std::mutex> lock(mutex);
    if (cached && fingerprint == cachedFingerprint) {
        return cached;
    }
    // The new store is complete before it replaces the cached one, so an exception while loading
    // leaves the old store and fingerprint in place and the next call tries again. Earlier holders
    // keep their store.
    std::shared_ptr<TrustStore> created(new TrustStore());
    created->LoadRoots(certificateFiles);
    created->LoadSigners((fs::path(folder) / signersFileName).string());
    cached = created;
    cachedFingerprint = fingerprint;
    return cached;
}

void TrustStore::LoadRoots(const std::vector<std::string>& files)
{
    store.reset(X509_STORE_new());
    if (!store) {
        throw Pkcs7InnerException("Cannot create a trusted certificate store.");
    }
    for (const std::string& file : files) {
        BioPtr input(BIO_new_file(file.c_str(), "r"));
        if (!input) {
            throw Pkcs7InnerException("Cannot create a BIO object.");
        }
        int count = 0;
        while (X509Ptr certificate{PEM_read_bio_X509(input.get(), nullptr, nullptr, nullptr)}) {
            if (X509_STORE_add_cert(store.get(), certificate.get()) != 1) {
                throw Pkcs7InnerException("Incorrect certificate. " + file);
            }
            ++count;
        }
        ERR_clear_error(); // the end of the PEM input is reported as an error
        // A file may hold several certificates; one that yields none stops the loading.
        if (count == 0) {
            throw Pkcs7InnerException("Incorrect certificate. " + file);
        }
    }
}

void TrustStore::LoadSigners(const std::string& path)
{
    std::error_code error;
    if (!fs::exists(path, error)) {
        return;
    }
    std::ifstream input(path);
    if (!input) {
        throw Pkcs7InnerException("Cannot read the accepted signers list " + path);
    }
    // From here on the list exists, even if empty: a missing file accepts any signer, while a file
    // with no entries accepts none.
    signers.emplace();
    std::string line;
    while (std::getline(input, line)) {
        line = Trimmed(line);
        // A blank entry would be found in any name, as searching for an empty string succeeds at
        // offset 0.
        if (!line.empty() && line[0] != '#') {
            signers->push_back(line);
        }
    }
}

std::string TrustStore::SubjectText(X509* certificate)
{
    // RFC 2253 output lists the parts in reverse; clearing the flag keeps the certificate's order,
    // C=DE,O=Example instead of O=Example,C=DE.
    return NameText(X509_get_subject_name(certificate), XN_FLAG_RFC2253 & ~XN_FLAG_DN_REV);
}

bool TrustStore::IsAcceptedSigner(X509* certificate) const
{
    if (!signers) {
        return true;
    }
    X509_NAME* subject = X509_get_subject_name(certificate);
    // An entry may follow any of three spellings: 'C=DE,O=Example', 'O=Example,C=DE' or 'C = DE, O
    // = Example'.
    const std::string names[] = {NameText(subject, XN_FLAG_RFC2253 & ~XN_FLAG_DN_REV),
                                 NameText(subject, XN_FLAG_RFC2253), NameText(subject, XN_FLAG_ONELINE)};
    const std::string keyHash = SpkiSha256Hex(certificate);
    for (const std::string& entry : *signers) {
        if (const std::optional<std::string> hash = AsKeyHash(entry)) {
            if (*hash == keyHash) {
                return true;
            }
            // A key hash is compared with the key alone and is not tried as a name.
            continue;
        }
        for (const std::string& name : names) {
            if (name.find(entry) != std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

} // namespace BramoInstaller::SignClient
