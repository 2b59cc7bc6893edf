#pragma once

#include "core/version/Version.h"

#include <QString>

namespace BramoInstaller::Core::Utils {

/// The file version from the version resource of an executable or library. The resource is read anew on
/// every call.
class FileVersion
{
public:
    explicit FileVersion(const QString& filePath);

    bool HasVersionInfo() const;
    /// The four words of the fixed file version joined by "."; a null version when it cannot be read.
    Version GetVersion() const;

private:
    QString filePath;
};

} // namespace BramoInstaller::Core::Utils
