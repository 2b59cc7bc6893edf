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
    /// The object id of the component the step works on; empty for a step of the run as a whole.
    virtual QString GetObjectId() const { return QString(); }
    /// Whether the step lays a component down, so that it prepares the components installed after it.
    virtual bool Installs() const { return false; }
    /// The text of the step counted as the place-th (from 1) of count things the user is shown, under
    /// that name; a place of 0 counts the step among none of them.
    virtual QString GetCountedText(int place, int count, const QString& name) const
    {
        Q_UNUSED(place)
        Q_UNUSED(count)
        Q_UNUSED(name)
        return GetText();
    }
};

} // namespace BramoInstaller::InstallClient
