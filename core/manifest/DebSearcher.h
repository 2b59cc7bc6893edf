#pragma once

#include "core/version/VersionRange.h"

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class DebSearcher;
void ReadDebSearcherKeys(DebSearcher& record, const Core::Json::JsonObject& object);

/// A DEB package by name and version range: what a native dependency requires and what a searcher looks
/// up. Filled by the manifest readers.
class DebSearcher
{
public:
    DebSearcher() = default;
    DebSearcher(const DebSearcher& other) = default;
    DebSearcher(DebSearcher&& other) = default;
    DebSearcher& operator=(const DebSearcher& other) = default;
    DebSearcher& operator=(DebSearcher&& other) = default;
    virtual ~DebSearcher();

    virtual QString GetName() const;
    virtual Core::VersionRange GetVersion() const;
    /// True when a package name is set.
    virtual bool IsActivated() const;

protected:
    /// Debian package names: letters, digits, ".", "+" and "-"; another name, the empty one
    /// included, throws LogicErrorException "Incorrect DEB name format: <name>".
    virtual void SetName(const QString& newName);
    virtual void SetVersion(const QString& text);

private:
    friend void ReadDebSearcherKeys(DebSearcher& record, const Core::Json::JsonObject& object);

    QString name;
    Core::VersionRange version;
};

} // namespace BramoInstaller::DataModel
