#pragma once

#include <QObject>
#include <QString>

namespace BramoInstaller::InstallClient {

/// What the user sees of the running step: a text and a percentage. The executor makes one per started
/// operation and shares it with the front end, which reads it on the main thread.
class IInstallProgressInfo : public QObject
{
public:
    ~IInstallProgressInfo() override = default;

    virtual QString GetText() const = 0;
    virtual int GetProgress() const = 0;
};

} // namespace BramoInstaller::InstallClient
