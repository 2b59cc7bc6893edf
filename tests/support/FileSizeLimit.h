#pragma once

#include <sys/resource.h>

namespace BramoInstaller::TestSupport {

/// Lowers the largest file this process, and each child it starts meanwhile, may write, for the life of the
/// object: a write past the limit fails with EFBIG as one on a full disk would (SIGXFSZ is ignored
/// meanwhile).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool IsActive() const { return active; }

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
    bool active = false;
};

} // namespace BramoInstaller::TestSupport
