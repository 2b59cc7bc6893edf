#pragma once

#include <string>

namespace BramoInstaller::TestSupport::NoQt {

/// A folder of its own below the temporary folder ($TMPDIR, else /tmp), made with mkdtemp and removed with
/// everything in it when the object goes. Check IsValid().
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    bool IsValid() const { return !path.empty(); }
    /// The folder's absolute path.
    const std::string& FolderPath() const { return path; }
    /// A path below the folder; the folder itself for an empty text.
    std::string Path(const std::string& relative) const;

private:
    std::string path;
};

} // namespace BramoInstaller::TestSupport::NoQt
