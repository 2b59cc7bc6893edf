#pragma once

#include "core/sequence/ISequenceStep.h"

#include <memory>

namespace BramoInstaller::Core::Sequence {

/// An ordered list of owned steps run one after the other.
class IExecutionSequence
{
public:
    virtual void Execute() = 0;
    virtual void AddStep(std::unique_ptr<ISequenceStep> step) = 0;
    virtual ~IExecutionSequence() = default;
};

} // namespace BramoInstaller::Core::Sequence
