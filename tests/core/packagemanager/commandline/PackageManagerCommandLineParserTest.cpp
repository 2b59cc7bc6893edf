#include "core/packagemanager/commandline/PackageManagerCommandLineParser.h"

#include "core/commandline/CommandLineOptionNames.h"
#include "core/exception/ArgumentException.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::CommandLine;
using BramoInstaller::PackageManager::RequestedAction;
using BramoInstaller::TestSupport::LogCapture;

namespace {

QStringList Arguments(const QStringList& options)
{
    return QStringList{QStringLiteral("Mervik")} + options;
}

struct ValidationCase
{
    QStringList options;
    bool valid;
    RequestedAction action;
    const char* error;
};

QString GeneralError()
{
    return QStringLiteral("[CommandLineErrorStepValidationParameterInvalidValueGeneral|Name[action]]");
}

} // namespace

TEST(PackageManagerCommandLineParser, ValidatesTheVerbAndTheProductItNeeds)
{
    const QString productMissing =
        QStringLiteral("Product id or version are not specified in the command line");
    const ValidationCase cases[] = {
        {{"--action", "install", "--product-id", "p", "--product-ver", "1.0"},
         true,
         RequestedAction::Install,
         ""},
        {{"--action=repair", "--product-id", "p", "--product-ver", "1.0"}, true, RequestedAction::Repair, ""},
        {{"--action", "unregister", "--product-id", "p", "--product-ver", "1"},
         true,
         RequestedAction::Unregister,
         ""},
        {{"--action", "complete-session", "--session", "s1"}, true, RequestedAction::CompleteSession, ""},
        {{"--action", "remove", "--product-id", "X"}, false, RequestedAction::Remove, "product"},
        {{"-a", "remove", "--product-id", "X"}, false, RequestedAction::Remove, "product"},
        {{"--action", "install", "--product-ver", "1.0"}, false, RequestedAction::Install, "product"},
        {{"--action", "modify", "--product-id", "p", "--product-ver", "1"},
         false,
         RequestedAction::None,
         "general"},
        {{"--action", "update", "--product-id", "p", "--product-ver", "1"},
         false,
         RequestedAction::None,
         "general"},
        {{"--action", "Install", "--product-id", "p", "--product-ver", "1"},
         false,
         RequestedAction::None,
         "general"},
        {{"--action", "install", "--product-id", "p", "--product-ver", "1", "--instance", "../../etc"},
         false,
         RequestedAction::Install,
         "instance"},
    };
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        PackageManagerCommandLineParser parser;
        ASSERT_TRUE(parser.Parse(Arguments(c.options)));
        QString error;
        EXPECT_EQ(parser.Validate(error), c.valid);
        EXPECT_EQ(parser.GetAction(), c.action);
        const QString kind = QLatin1String(c.error);
        if (kind == QStringLiteral("product")) {
            EXPECT_EQ(error, productMissing);
        } else if (kind == QStringLiteral("general")) {
            EXPECT_EQ(error, GeneralError());
        } else if (kind == QStringLiteral("instance")) {
            EXPECT_TRUE(error.contains(QStringLiteral("instance"))) << error.toStdString();
        }
    }
}

TEST(PackageManagerCommandLineParser, LogsWhyValidationFailedOrPassed)
{
    LogCapture log;
    {
        PackageManagerCommandLineParser parser;
        ASSERT_TRUE(parser.Parse(Arguments({"--action", "remove", "--product-id", "X"})));
        QString error;
        EXPECT_FALSE(parser.Validate(error));
    }
    EXPECT_TRUE(log.Contains(QStringLiteral(
        "<PackageManagerCommandLineParser> Product id or version are not specified in the command line")));
    {
        PackageManagerCommandLineParser parser;
        ASSERT_TRUE(parser.Parse(Arguments({"--action", "downloadonly"})));
        QString error;
        EXPECT_FALSE(parser.Validate(error));
    }
    EXPECT_TRUE(log.Contains(QStringLiteral("<PackageManagerCommandLineParser> No action provided")));
    {
        PackageManagerCommandLineParser parser;
        ASSERT_TRUE(parser.Parse(Arguments({"--action", "complete-session"})));
        QString error;
        EXPECT_TRUE(parser.Validate(error));
    }
    EXPECT_TRUE(log.Contains(QStringLiteral("<CommandLineParser> Validation is not implemented currently")));
}

TEST(PackageManagerCommandLineParser, AMissingActionNamesTheParameter)
{
    PackageManagerCommandLineParser parser;
    ASSERT_TRUE(parser.Parse(Arguments({"--product-id", "p", "--product-ver", "1"})));
    QString error;
    EXPECT_FALSE(parser.Validate(error));
    EXPECT_EQ(error, QStringLiteral("[CommandLineErrorStepValidationParameterMissed|Name[action]]"));
    EXPECT_EQ(parser.GetAction(), RequestedAction::None);
}

TEST(PackageManagerCommandLineParser, ReadsEveryOptionTheInstallerPasses)
{
    const QStringList names = {
        "session",        "component-manifest", "component-id",    "component-ver",
        "component-lang", "product-id",         "product-ver",     "product-lang",
        "package-id",     "package-ver",        "download-cache",  "install-dir",
        "install-dir-id", "installer-id",       "installer-cache", "instance",
        "log-dir",
    };
    // The installation folder is the one value that must be an absolute path.
    const auto valueOf = [](const QString& name) {
        return (name == QStringLiteral("install-dir") ? QStringLiteral("/opt/") : QString()) +
               QStringLiteral("value-of-") + name;
    };
    QStringList options = {"--action", "install"};
    for (const QString& name : names) {
        options << QStringLiteral("--") + name << valueOf(name);
    }
    options << "--force"
            << "--ignore-errors"
            << "--admin"
            << "-p"
            << "A=1"
            << "--property"
            << "B=two";
    PackageManagerCommandLineParser parser;
    ASSERT_TRUE(parser.Parse(Arguments(options)));
    EXPECT_TRUE(parser.GetInvalidOptions().isEmpty()) << parser.GetInvalidOptions().join(',').toStdString();
    for (const QString& name : names) {
        EXPECT_EQ(parser.GetValue(name), valueOf(name));
    }
    EXPECT_TRUE(parser.IsSet(OptionNames::Force));
    EXPECT_TRUE(parser.IsSet(OptionNames::IgnoreErrors));
    const QMap<QString, QString> expected = {{"A", "1"}, {"B", "two"}};
    EXPECT_EQ(parser.GetAdditionalParameters(), expected);
    QString error;
    EXPECT_TRUE(parser.Validate(error)) << error.toStdString();
}

TEST(PackageManagerCommandLineParser, OnlyAnAbsoluteOrEmptyInstallFolderValidates)
{
    struct Case
    {
        const char* folder;
        bool valid;
    };
    for (const Case& c : {Case{"/opt/bramo/pkg", true}, Case{"", true}, Case{"opt/pkg", false},
                          Case{"./pkg", false}, Case{"../pkg", false}, Case{"pkg", false}}) {
        SCOPED_TRACE(c.folder);
        PackageManagerCommandLineParser parser;
        ASSERT_TRUE(parser.Parse(Arguments(
            {"--action", "install", "--product-id", "p", "--product-ver", "1", "--install-dir", c.folder})));
        QString error;
        EXPECT_EQ(parser.Validate(error), c.valid) << error.toStdString();
        EXPECT_EQ(error, c.valid ? QString()
                                 : QStringLiteral("The installation directory '%1' is not an absolute path")
                                       .arg(QString::fromUtf8(c.folder)));
    }
}

TEST(PackageManagerCommandLineParser, ForceIsASwitchAndDownloadDirIsUnknown)
{
    PackageManagerCommandLineParser withValue;
    EXPECT_FALSE(withValue.Parse(Arguments({"--action", "install", "--force=yes"})));

    PackageManagerCommandLineParser shortForm;
    ASSERT_TRUE(shortForm.Parse(Arguments({"-f", "-a", "install"})));
    EXPECT_TRUE(shortForm.IsSet(OptionNames::Force));
    EXPECT_EQ(shortForm.GetAction(), RequestedAction::Install);

    PackageManagerCommandLineParser parser;
    ASSERT_TRUE(parser.Parse(Arguments({"--download-dir", "/tmp/x", "--action", "complete-session"})));
    EXPECT_FALSE(parser.IsSet(OptionNames::DownloadDir));
    EXPECT_FALSE(parser.GetInvalidOptions().isEmpty());
    QString error;
    EXPECT_TRUE(parser.Validate(error));
}

TEST(PackageManagerCommandLineParser, AMissingConfigFileIsAnArgumentError)
{
    QTemporaryDir dir;
    PackageManagerCommandLineParser parser;
    EXPECT_THROW(parser.Parse(Arguments({"--config", dir.filePath("absent.ini"), "--action", "install"})),
                 ArgumentException);
}

TEST(PackageManagerCommandLineParser, HelpListsTheEngineOptionsButNotAdmin)
{
    PackageManagerCommandLineParser parser;
    const QString help = parser.GetHelpText(QStringLiteral("Mervik"), false);
    for (const char* name : {"--action", "--force", "--session", "--component-manifest", "--installer-cache",
                             "--instance", "--property", "--log-dir"}) {
        EXPECT_TRUE(help.contains(QLatin1String(name))) << name;
    }
    EXPECT_FALSE(help.contains(QStringLiteral("--admin")));
    EXPECT_FALSE(help.contains(QStringLiteral("--download-dir")));
}
