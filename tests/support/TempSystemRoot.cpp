/*
 * Lays out the folders of the temporary root first and then points the environment at them, so
 * code started afterwards finds its directories in place.
 */
#include "tests/support/TempSystemRoot.h"

#include <QDir>
#include <QFile>

namespace BramoInstaller::TestSupport {

TempSystemRoot::TempSystemRoot()
{
    // Without a temporary folder the environment stays untouched, so callers check IsValid()
    // before relying on the redirection.
    if (!dir.isValid()) {
        return;
    }
    for (const QString& sub :
         {UserData(), UserConfig(), Path("home/cache"), UserRuntime(), TrustDirectory()}) {
        QDir().mkpath(sub);
    }
    // The XDG specification wants the runtime directory open to its owner alone, mode 0700.
    QFile::setPermissions(UserRuntime(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.Set("BRAMO_SYSTEM_ROOT", QFile::encodeName(Root()));
    // An inherited value must not reach the code under test.
    environment.Unset("BRAMO_TRUST_DIR");
    environment.Set("XDG_DATA_HOME", QFile::encodeName(UserData()));
    environment.Set("XDG_CONFIG_HOME", QFile::encodeName(UserConfig()));
    environment.Set("XDG_CACHE_HOME", QFile::encodeName(Path("home/cache")));
    environment.Set("XDG_RUNTIME_DIR", QFile::encodeName(UserRuntime()));
}

void TempSystemRoot::UseOwnTemporaryFolder()
{
    QDir().mkpath(Path("tmp"));
    environment.Set("TMPDIR", QFile::encodeName(Path("tmp")));
}

} // namespace BramoInstaller::TestSupport
