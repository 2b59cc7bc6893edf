#pragma once

#include "core/installclient/ComponentGraph.h"

#include <QHash>
#include <QString>

namespace BramoInstaller::InstallClient::Operations {

/// Computes the additional `property` options of a package operation from its component's variables,
/// right before each start of the package manager. May throw Core::CoreException.
class IPreOperationAction
{
public:
    /// The node is not owned; null leaves the properties empty.
    explicit IPreOperationAction(ComponentNode* node) : node(node) {}
    virtual ~IPreOperationAction() = default;
    IPreOperationAction(const IPreOperationAction&) = delete;
    IPreOperationAction& operator=(const IPreOperationAction&) = delete;

    virtual void Execute(QHash<QString, QString>& properties) = 0;

protected:
    ComponentNode* node;
};

} // namespace BramoInstaller::InstallClient::Operations
