/*
 * Builds a three-level certificate chain by running openssl and keeps the results as files in the
 * given folder. The constructor writes the extension file first, then creates root, intermediate
 * and server in that order, as each one is signed with the files of the one before.
 * CreateCertificate runs openssl twice through RunOpenSsl, which records the text of a failure.
 * The paths handed out by ServerIdentity are useful only when all three steps succeeded.
 */
#include "tests/support/noqt/TestTlsAuthority.h"

#include "tests/support/noqt/ChildProgram.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace BramoInstaller::TestSupport::NoQt {

namespace {

// The section names are passed to openssl by CreateCertificate, so both places must agree. With
// pathlen:0 the intermediate may sign end certificates but no further authority. The server is
// reached by address, hence an IP entry in subjectAltName.
const char extensionsConfig[] = R"([root_ext]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[intermediate_ext]
basicConstraints = critical, CA:TRUE, pathlen:0
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[server_ext]
basicConstraints = CA:FALSE
keyUsage = critical, digitalSignature, keyEncipherment
extendedKeyUsage = serverAuth
subjectAltName = IP:127.0.0.1
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TestTlsAuthority::TestTlsAuthority(const std::string& folder, const std::string& name) : folder(folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::ofstream(folder + "/extensions.cnf") << extensionsConfig;
    // The chain of && stops at the first failure, so error keeps the message of the step that
    // broke it.
    valid = CreateCertificate("root", "/CN=" + name + " Root/O=" + name, {}, "root_ext", 1) &&
            CreateCertificate("intermediate", "/CN=" + name + " Intermediate/O=" + name, "root",
                              "intermediate_ext", 2) &&
            CreateCertificate("server", "/CN=127.0.0.1/O=" + name, "intermediate", "server_ext", 3);
    if (valid) {
        // The server's own certificate must come first, followed by its issuer, the order TLS
        // expects in a chain. The root is left out; a client has to trust it already.
        std::ofstream(folder + "/server-chain.pem")
            << ReadAll(folder + "/server.pem") << ReadAll(folder + "/intermediate.pem");
    }
}

LoopbackHttpServer::TlsIdentity TestTlsAuthority::ServerIdentity() const
{
    return {folder + "/server-chain.pem", folder + "/server.key"};
}

bool TestTlsAuthority::RunOpenSsl(const std::vector<std::string>& arguments)
{
    const ProgramResult result = RunProgram("openssl", arguments, folder);
    // The message holds the whole command line and then what openssl wrote to its error output.
    if (result.exitCode != 0) {
        error = "openssl";
        for (const std::string& argument : arguments)
            error += " " + argument;
        error += ": " + result.standardError;
        return false;
    }
    return true;
}

// Makes a key and a signing request, then turns the request into a certificate. For "server" this
// gives server.key, server.csr and server.pem. An issuer must have been created before, since its
// .pem and .key are read here; an empty issuer means self-signed.
bool TestTlsAuthority::CreateCertificate(const std::string& certificate, const std::string& subject,
                                         const std::string& issuer, const std::string& extensions, int serial)
{
    const std::string key = folder + "/" + certificate + ".key";
    const std::string request = folder + "/" + certificate + ".csr";
    // With -nodes the key is written without a passphrase, so later calls can read it without a
    // prompt.
    if (!RunOpenSsl({"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", request, "-subj",
                     subject}))
        return false;
    std::vector<std::string> arguments{"x509",        "-req",
                                       "-in",         request,
                                       "-days",       "3650",
                                       "-set_serial", std::to_string(serial),
                                       "-extfile",    folder + "/extensions.cnf",
                                       "-extensions", extensions,
                                       "-out",        folder + "/" + certificate + ".pem"};
    if (issuer.empty()) {
        arguments.insert(arguments.end(), {"-signkey", key});
    } else {
        arguments.insert(arguments.end(),
                         {"-CA", folder + "/" + issuer + ".pem", "-CAkey", folder + "/" + issuer + ".key"});
    }
    return RunOpenSsl(arguments);
}

} // namespace BramoInstaller::TestSupport::NoQt
