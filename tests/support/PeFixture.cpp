#include "tests/support/PeFixture.h"

#include "tests/support/EventWait.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace BramoInstaller::TestSupport {

namespace {

void Run(const QString& tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    ASSERT_FALSE(program.isEmpty()) << tool.toStdString()
                                    << " is missing (scripts/install-deps.sh installs it)";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForFinished(PatientWaitMs)) << tool.toStdString();
    ASSERT_EQ(process.exitCode(), 0) << tool.toStdString() << ": " << process.readAll().toStdString();
}

void Link(const QString& path, const QStringList& objects)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    Run(QStringLiteral("x86_64-w64-mingw32-ld"),
        QStringList{QStringLiteral("-nostdlib"), QStringLiteral("--entry=0"), QStringLiteral("-o"), path} +
            objects);
}

} // namespace

void BuildPeWithFileVersion(const QString& path, const std::array<quint16, 4>& words)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString numbers =
        QStringLiteral("%1,%2,%3,%4").arg(words[0]).arg(words[1]).arg(words[2]).arg(words[3]);
    const QString script = QStringLiteral("1 VERSIONINFO\n"
                                          "FILEVERSION %1\n"
                                          "PRODUCTVERSION 9,8,7,6\n"
                                          "BEGIN\n"
                                          "  BLOCK \"StringFileInfo\"\n"
                                          "  BEGIN\n"
                                          "    BLOCK \"040904b0\"\n"
                                          "    BEGIN\n"
                                          "      VALUE \"ProductName\", \"Probe\"\n"
                                          "    END\n"
                                          "  END\n"
                                          "END\n")
                               .arg(numbers);
    WriteFile(work.filePath("version.rc"), script.toUtf8());
    // No C preprocessor is installed with the MinGW binutils; the script needs none.
    Run(QStringLiteral("x86_64-w64-mingw32-windres"),
        {QStringLiteral("--preprocessor=cat"), QStringLiteral("-O"), QStringLiteral("coff"),
         QStringLiteral("-i"), work.filePath("version.rc"), QStringLiteral("-o"),
         work.filePath("version.o")});
    Link(path, {work.filePath("version.o")});
}

void BuildPeWithoutResources(const QString& path)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // Raw bytes turned into an object of one data section link into an image without a resource directory.
    WriteFile(work.filePath("empty.bin"), QByteArray(16, '\x90'));
    Run(QStringLiteral("x86_64-w64-mingw32-objcopy"),
        {QStringLiteral("-I"), QStringLiteral("binary"), QStringLiteral("-O"), QStringLiteral("pe-x86-64"),
         QStringLiteral("-B"), QStringLiteral("i386:x86-64"), work.filePath("empty.bin"),
         work.filePath("empty.o")});
    Link(path, {work.filePath("empty.o")});
}

} // namespace BramoInstaller::TestSupport
