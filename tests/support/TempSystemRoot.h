#pragma once

#include "tests/support/ScopedEnvironment.h"

#include <QString>
#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

/// A throw-away machine for one test: a temporary folder that BRAMO_SYSTEM_ROOT points at, with the
/// user's folders (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME, XDG_RUNTIME_DIR) inside it too. Every
/// variable is restored and the folder removed when the object goes away. The signature trust folder is the
/// root's own "etc/bramo/trust" (created empty, so nothing is trusted until a test installs a root).
class TempSystemRoot
{
public:
    TempSystemRoot();

    bool IsValid() const { return dir.isValid(); }
    /// The system root itself.
    QString Root() const { return dir.path(); }
    /// A path below the system root, e.g. Path("opt/Product").
    QString Path(const QString& relative) const { return dir.filePath(relative); }
    /// The per-user folders.
    QString UserData() const { return Path("home/data"); }
    QString UserConfig() const { return Path("home/config"); }
    QString UserRuntime() const { return Path("home/runtime"); }
    /// The trust folder that detached signatures must chain to.
    QString TrustDirectory() const { return Path("etc/bramo/trust"); }

    /// Points TMPDIR at the root's own "tmp" until the object goes, for code that writes to the temporary
    /// folder when it has no other place (a Windows Installer run without a main log writes its log there).
    void UseOwnTemporaryFolder();

    ScopedEnvironment& Environment() { return environment; }

private:
    QTemporaryDir dir;
    ScopedEnvironment environment;
};

} // namespace BramoInstaller::TestSupport
