#pragma once

#include "core/version/VersionRange.h"

#include <QString>

namespace BramoInstaller::Core::Json {
class JsonObject;
} // namespace BramoInstaller::Core::Json

namespace BramoInstaller::DataModel {

class RpmSearcher;
void ReadRpmSearcherKeys(RpmSearcher& record, const Core::Json::JsonObject& object);

/// A RPM package by name and version range: what a native dependency requires and what a searcher looks
/// up. Filled by the manifest readers.
class RpmSearcher
{
public:
    RpmSearcher() = default;
    RpmSearcher(const RpmSearcher& other) = default;
    RpmSearcher(RpmSearcher&& other) = default;
    RpmSearcher& operator=(const RpmSearcher& other) = default;
    RpmSearcher& operator=(RpmSearcher&& other) = default;
    virtual ~RpmSearcher();

    virtual QString GetName() const;
    virtual Core::VersionRange GetVersion() const;
    /// True when a package name is set.
    virtual bool IsActivated() const;

protected:
    /// RPM package names: letters, digits, ".", "_", "+" and "-"; another name, the empty one
    /// included, throws LogicErrorException "Incorrect RPM name format: <name>".
    virtual void SetName(const QString& newName);
    virtual void SetVersion(const QString& text);

private:
    friend void ReadRpmSearcherKeys(RpmSearcher& record, const Core::Json::JsonObject& object);

    QString name;
    Core::VersionRange version;
};

} // namespace BramoInstaller::DataModel
