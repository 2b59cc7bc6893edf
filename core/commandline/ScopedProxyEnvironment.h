#pragma once

#include <QByteArray>
#include <QString>

namespace BramoInstaller::Core::CommandLine {

/// Hands a proxy to the child programs started while it lives: the process's BRAMO_PROXY holds the value
/// (an empty value leaves the variable as it was) and gets its earlier state back on destruction. Children
/// read their proxy option from it, so it never stands on a command line that process listings show.
class ScopedProxyEnvironment
{
public:
    explicit ScopedProxyEnvironment(const QString& proxy);
    ~ScopedProxyEnvironment();
    ScopedProxyEnvironment(const ScopedProxyEnvironment&) = delete;
    ScopedProxyEnvironment& operator=(const ScopedProxyEnvironment&) = delete;

private:
    QByteArray name;
    bool hadValue;
    QByteArray previous;
};

} // namespace BramoInstaller::Core::CommandLine
