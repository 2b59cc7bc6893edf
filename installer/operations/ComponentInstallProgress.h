#pragma once

#include "installer/operations/InstallProgressBase.h"

namespace BramoInstaller::InstallClient {

/// The progress of one component among several of one kind: "Installing 2 of 5: <component>".
class ComponentInstallProgress : public InstallProgressBase
{
public:
    ComponentInstallProgress(const QString& action, const QString& componentName, int index, int count);

    QString GetText() const override;

private:
    QString componentName;
    int index;
    int count;
};

} // namespace BramoInstaller::InstallClient
