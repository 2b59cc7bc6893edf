#pragma once

#include "installer/engine/InstallerEnums.h"

#include <QString>

namespace BramoInstaller::MetaVariables {
class MetaVariablesManager;
} // namespace BramoInstaller::MetaVariables

namespace BramoInstaller::InstallClient {

/// The per-user file that remembers the usage-data consent between runs: "1" for yes, "0" for no, in the
/// user's data folder ("[LocalApplicationData]/bramo/ulvenor", i.e. below XDG_DATA_HOME). Deleting it
/// revokes the consent. The file is replaced as a whole through a temporary file and a rename, so a crash
/// never leaves a half-written answer and a link planted under its name is replaced, not written through.
class UlvenorConsentFile
{
public:
    /// The path as the variables spell it, before resolution.
    static QString PathTemplate();
    /// The resolved path in native separators; throws Core::CoreException when it cannot be resolved.
    static QString ResolvePath(MetaVariables::MetaVariablesManager* variables);

    enum class ReadResult
    {
        Missing,
        Unreadable,
        Unrecognised,
        Read,
    };
    /// Reads the first line of the file; status is written only with Read.
    static ReadResult Read(const QString& path, UlvenorConsentStatus& status);
    /// Writes "1" for Yes and "0" otherwise, creating the missing folders; false after logging the failure.
    static bool Write(const QString& path, UlvenorConsentStatus status);

    /// The path the notice names: resolved, or the template when the variables cannot resolve it.
    static QString NoticePath(MetaVariables::MetaVariablesManager* variables);
    /// The consent notice the front end shows, as HTML paragraphs and as plain text, naming the file at path.
    static QString NoticeHtml(const QString& path);
    static QString NoticeText(const QString& path);
};

} // namespace BramoInstaller::InstallClient
