#pragma once

#include "installer/operations/InstallProgressBase.h"

namespace BramoInstaller::InstallClient {

/// The progress of one component among several of one kind: "Installing 2 of 5: <component>". The
/// front end may count it among what it shows instead: the same form with its own place, count and name,
/// or "Installing: <component>" when the step counts among none of them.
class ComponentInstallProgress : public InstallProgressBase
{
public:
    ComponentInstallProgress(const QString& action, const QString& componentName, int index, int count,
                             const QString& objectId = QString(), bool installs = false);

    QString GetText() const override;
    QString GetObjectId() const override { return objectId; }
    bool Installs() const override { return installs; }
    QString GetCountedText(int place, int shown, const QString& name) const override;

private:
    QString componentName;
    int index;
    int count;
    QString objectId;
    bool installs;
};

} // namespace BramoInstaller::InstallClient
