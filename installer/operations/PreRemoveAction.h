#pragma once

#include "installer/operations/IPreOperationAction.h"

namespace BramoInstaller::InstallClient::Operations {

/// The properties of a removal: the Eclipse and Xcode the package was integrated into, the Add/Remove
/// Programs data and the installer cache root.
class PreRemoveAction : public IPreOperationAction
{
public:
    using IPreOperationAction::IPreOperationAction;

    void Execute(QHash<QString, QString>& properties) override;
};

} // namespace BramoInstaller::InstallClient::Operations
