#pragma once

#include "installer/operations/IPreOperationAction.h"

namespace BramoInstaller::InstallClient::Operations {

/// The properties of an install: the Visual Studio and Build Tools integrations the user asked for, the
/// chosen Eclipse and Xcode, the Add/Remove Programs data and the installer cache root.
class PreInstallAction : public IPreOperationAction
{
public:
    using IPreOperationAction::IPreOperationAction;

    void Execute(QHash<QString, QString>& properties) override;
};

} // namespace BramoInstaller::InstallClient::Operations
