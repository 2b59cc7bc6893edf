#pragma once

#include "core/installclient/ComponentGraph.h"
#include "core/sequence/ISequenceStep.h"

#include <QString>

namespace BramoInstaller::InstallClient {

/// One step of a filter sequence: marks the nodes of a product's component graph in place. A filter
/// undoes nothing: when a later filter fails, the marks made so far stay for the caller to see. Failure
/// is a thrown CoreException, which always stops the sequence.
class BaseFilter : public Core::Sequence::ISequenceStep
{
public:
    ~BaseFilter() override;

    void Rollback() override {}
    QString GetName() override { return name; }
    bool IsRollbackRequired() override { return true; }
    bool IsFailureReported() override { return false; }

protected:
    /// The graph is not owned and may be null.
    explicit BaseFilter(ComponentGraph* graph);

    QString name;
    ComponentGraph* graph;
};

} // namespace BramoInstaller::InstallClient
