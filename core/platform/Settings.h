#pragma once

#include <QString>

namespace BramoInstaller::Platform {

/// Keys, tokens and service addresses that the programs carry built in, kept as settings so that a
/// machine (or a test) can change them without a rebuild. None of them is ever written to a log.
class Settings
{
public:
    /// The environment variable when it is set (an empty value counts: it switches the setting off),
    /// otherwise the first line of the setting file "<root>/etc/bramo/<file>" without surrounding blanks
    /// when that file exists, otherwise the built-in default.
    static QString Value(const char* environmentName, const QString& file, const QString& defaultValue);
    /// The folder of the setting files: "<root>/etc/bramo".
    static QString Directory();
};

} // namespace BramoInstaller::Platform
