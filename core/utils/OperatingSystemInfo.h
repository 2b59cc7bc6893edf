#pragma once

#include "core/utils/IOperatingSystemInfo.h"

#include <QString>

namespace BramoInstaller::Core::Utils {

/// The running operating system: type "Linux", the kernel version, the distribution under the name the
/// manifests' operating-system names use ("debian", "ubuntu", "fedora", ...; "unknown" for others) and the
/// distribution's own pretty name. Read from os-release and the kernel.
class OperatingSystemInfo : public IOperatingSystemInfo
{
public:
    /// osReleasePath: the os-release file to read; empty means the system's own.
    explicit OperatingSystemInfo(const QString& osReleasePath = QString());

    void Update() override;

    QString type;
    QString kernelVersion;
    QString name;
    QString prettyProductName;

private:
    QString osReleasePath;
};

} // namespace BramoInstaller::Core::Utils
