#pragma once

#include "core/platform/ITerminal.h"

namespace BramoInstaller::Platform {

/// The real answer: isatty on the stream's descriptor.
class Terminal : public ITerminal
{
public:
    bool IsTerminal(std::FILE* stream) const override;
};

} // namespace BramoInstaller::Platform
