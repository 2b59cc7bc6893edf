#pragma once

#include "installer/filters/BaseFilter.h"

namespace BramoInstaller::InstallClient {

/// Opens every filter sequence: returns the graph to its unmarked state, so a sequence starts from the same
/// graph whatever an earlier one or the user did to it, and logs the state it leaves.
class ResetFilter : public BaseFilter
{
public:
    explicit ResetFilter(ComponentGraph* graph);

    void Execute() override;
};

} // namespace BramoInstaller::InstallClient
