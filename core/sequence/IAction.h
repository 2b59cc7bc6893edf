#pragma once

namespace BramoInstaller::Core::Sequence {

/// A unit of work that builds and runs a sequence.
class IAction
{
public:
    virtual void Execute() = 0;
    virtual ~IAction() = default;
};

} // namespace BramoInstaller::Core::Sequence
