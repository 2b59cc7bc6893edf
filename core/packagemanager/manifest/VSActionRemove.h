#pragma once

#include "core/packagemanager/manifest/ActionRemove.h"
#include "core/version/Version.h"

#include <QList>

namespace BramoInstaller::DataModel {

/// A Visual Studio extension to remove, from the listed Visual Studio versions.
class VSActionRemove : public ActionRemove
{
public:
    QList<Core::Version> GetVSVersions() const { return vsVersions; }
    /// Parsed as a version (a rejected text throws); an equal version is kept once, with a warning.
    void PushBackVSVersion(const QString& text);
    void PushBackVSVersionValue(const Core::Version& version);

private:
    QList<Core::Version> vsVersions;
};

} // namespace BramoInstaller::DataModel
