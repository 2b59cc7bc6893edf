#include "core/commandline/ProxyHandOverFile.h"
#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace BramoInstaller::TestSupport {
namespace {

using Core::CommandLine::BootstrapperInstallerCommandLineParser;
using Core::CommandLine::ProxyHandOverFile;
namespace OptionNames = Core::CommandLine::OptionNames;

const QString Proxy = QStringLiteral("http://ulla:s3cr3t@127.0.0.1:3128");

TEST(ProxyHandOverFileTest, TheParentWritesAFileOnlyItsUserCanReadAndTheChildsParserTakesItOnce)
{
    QString file;
    QString folder;
    {
        const ProxyHandOverFile handOver(Proxy);
        const QStringList arguments = handOver.Arguments();
        ASSERT_EQ(arguments.size(), 2);
        EXPECT_EQ(arguments.first(), QStringLiteral("--proxy-file"));
        file = arguments.last();
        folder = QFileInfo(file).absolutePath();
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        EXPECT_EQ(QFileInfo(file).permissions() & others, 0);
        EXPECT_TRUE(QFileInfo(file).permissions().testFlag(QFile::ReadOwner));
        EXPECT_EQ(
            QFileInfo(folder).permissions() & (QFile::WriteGroup | QFile::WriteOther | QFile::ReadOther), 0);

        LogCapture log;
        BootstrapperInstallerCommandLineParser child;
        ASSERT_TRUE(
            child.Parse(QStringList{QStringLiteral("installer"), QStringLiteral("--silent")} + arguments));
        EXPECT_EQ(child.GetValue(OptionNames::Proxy), Proxy);
        EXPECT_FALSE(QFileInfo::exists(file));
        EXPECT_FALSE(log.Lines().join(QLatin1Char('\n')).contains(QStringLiteral("s3cr3t")));
        // A second parse in the same process (the run flow parses again) still sees it.
        BootstrapperInstallerCommandLineParser again;
        ASSERT_TRUE(again.Parse(QStringList{QStringLiteral("installer")} + arguments));
        EXPECT_EQ(again.GetValue(OptionNames::Proxy), Proxy);
        // A proxy on the command line wins.
        BootstrapperInstallerCommandLineParser given;
        ASSERT_TRUE(given.Parse(
            QStringList{QStringLiteral("installer"), QStringLiteral("--proxy"), QStringLiteral("h:1")} +
            arguments));
        EXPECT_EQ(given.GetValue(OptionNames::Proxy), QStringLiteral("h:1"));
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(ProxyHandOverFile(QString()).Arguments().isEmpty());
}

TEST(ProxyHandOverFileTest, AFileThatIsNoPrivateHandOverIsRefusedAndLeftAlone)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    ASSERT_TRUE(QFile::setPermissions(work.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString target = work.filePath(QStringLiteral("target"));
    WriteFile(target, Proxy.toUtf8());
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));

    const QString readable = work.filePath(QStringLiteral("readable"));
    WriteFile(readable, Proxy.toUtf8());
    ASSERT_TRUE(QFile::setPermissions(readable, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    const QString link = work.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(target, link));
    const QString shared = work.filePath(QStringLiteral("shared"));
    ASSERT_TRUE(QDir().mkpath(shared));
    ASSERT_TRUE(QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::WriteOther | QFile::ExeOther | QFile::ReadOther));
    const QString inShared = shared + QStringLiteral("/proxy");
    WriteFile(inShared, Proxy.toUtf8());
    ASSERT_TRUE(QFile::setPermissions(inShared, QFile::ReadOwner | QFile::WriteOwner));

    for (const QString& path : {readable, link, inShared, QStringLiteral("relative/proxy"), work.path()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(ProxyHandOverFile::Take(path).isEmpty());
        EXPECT_EQ(QFileInfo::exists(path), path != QStringLiteral("relative/proxy"));
    }
    EXPECT_TRUE(QFileInfo::exists(target));
}

} // namespace
} // namespace BramoInstaller::TestSupport
