#pragma once

#include "core/version/VersionRange.h"

#include <QString>

namespace BramoInstaller::DataModel {

/// An IDE plug-in to remove at the end of the installer session, in the versions of a range (any version
/// unless set).
class ActionRemove
{
public:
    ActionRemove() = default;
    ActionRemove(const ActionRemove&) = default;
    ActionRemove& operator=(const ActionRemove&) = default;
    virtual ~ActionRemove() = default;

    QString GetId() const { return id; }
    Core::VersionRange GetVersion() const { return version; }

    void SetId(const QString& newId) { id = newId; }
    /// A range in bracket notation, or a bare version meaning exactly that one; a rejected text throws.
    void SetVersion(const QString& text);
    void SetVersionRange(const Core::VersionRange& range) { version = range; }

private:
    QString id;
    Core::VersionRange version;
};

} // namespace BramoInstaller::DataModel
