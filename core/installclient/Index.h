#pragma once

#include "core/version/Version.h"

#include <QString>

#include <tuple>

namespace BramoInstaller::InstallClient {

/// The name of a product or a component in every pool, query and signal: id, version and language of its
/// manifest header. The empty language is a key of its own, and ids and languages compare case-sensitively.
struct Index
{
    QString id;
    Core::Version version;
    QString language;

    /// "<id>,v=<version>[,l=<language>]", as the manifests name themselves in the log.
    QString ObjectId() const;

    bool operator==(const Index& other) const
    {
        return id == other.id && version == other.version && language == other.language;
    }
    bool operator!=(const Index& other) const { return !(*this == other); }
    bool operator<(const Index& other) const
    {
        return std::tie(id, version, language) < std::tie(other.id, other.version, other.language);
    }
};

} // namespace BramoInstaller::InstallClient
