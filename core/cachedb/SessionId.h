#pragma once

#include <QString>

#include <chrono>

namespace BramoInstaller::PackageManagerCommon {

/// The id of a new installer session: "bramo.sessionmanifest.<microseconds since 1970-01-01 UTC>".
QString GenerateSessionId();
/// The session id for a given moment of the system clock.
QString GenerateSessionId(std::chrono::system_clock::time_point now);

/// The object id of a session's manifest: "<session id>,v=1.0".
QString GetSessionManifestObjectId(const QString& sessionId);

} // namespace BramoInstaller::PackageManagerCommon
