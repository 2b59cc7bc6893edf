/*
 * Makes a uniquely named folder on construction and deletes it on destruction. The stored path
 * doubles as the success flag: it stays empty when mkdtemp fails, and the destructor then does
 * nothing. Clean-up reports through error codes, so a failed deletion does not throw.
 */
#include "tests/support/noqt/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace BramoInstaller::TestSupport::NoQt {

TemporaryFolder::TemporaryFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/bramo-test-XXXXXX";
    // mkdtemp writes the chosen name over the X characters, so it needs a writable,
    // null-terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()))
        path = buffer.data();
}

TemporaryFolder::~TemporaryFolder()
{
    if (path.empty())
        return;
    namespace fs = std::filesystem;
    std::error_code error;
    // A test may leave folders it made read-only; their owner may write them again.
    for (auto it =
             fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // A folder gets its permissions before the iterator steps into it. Links are left out
        // because fs::permissions would follow them to their target, perhaps outside this folder.
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path, error);
}

std::string TemporaryFolder::Path(const std::string& relative) const
{
    return relative.empty() ? path : path + "/" + relative;
}

} // namespace BramoInstaller::TestSupport::NoQt
