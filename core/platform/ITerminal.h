#pragma once

#include <cstdio>

namespace BramoInstaller::Platform {

/// Whether a standard stream is connected to a terminal. The console writer asks it; tests substitute it.
class ITerminal
{
public:
    virtual ~ITerminal() = default;
    virtual bool IsTerminal(std::FILE* stream) const = 0;
};

} // namespace BramoInstaller::Platform
