#pragma once

#include "installer/operations/IOperation.h"
#include "installer/operations/PackageCollectionRequest.h"

#include <QList>

#include <list>
#include <memory>

namespace BramoInstaller::InstallClient {

/// The operations of one run in execution order, owned, and the packages the run needs collected.
struct OperationsSequence
{
    std::list<std::unique_ptr<Operations::IOperation>> operations;
    QList<PackageCollectionRequest> collectionRequests;
};

} // namespace BramoInstaller::InstallClient
