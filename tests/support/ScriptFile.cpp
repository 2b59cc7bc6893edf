/*
 * Puts the interpreter line before the body, writes the file and then sets its mode.
 */
#include "tests/support/ScriptFile.h"

#include "tests/support/TextFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {

void WriteScript(const QString& path, const QByteArray& body, const QByteArray& interpreter)
{
    WriteFile(path, QByteArray("#!") + interpreter + '\n' + body + '\n');
    // This replaces the whole mode with 0700, so an unprivileged user other than the owner can
    // neither read nor run the script.
    EXPECT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        << path.toStdString();
}

} // namespace BramoInstaller::TestSupport
