#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/strings/TranslationFile.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::CommandLine;

TEST(TranslatedCommandLineTexts, HelpAndValidationErrorsReadAsText)
{
    TranslationFile file;
    ASSERT_TRUE(file.Load(QStringLiteral("inst"), QLocale(QStringLiteral("en_US"))));
    BootstrapperInstallerCommandLineParser parser;

    const QString help = parser.GetHelpText(QStringLiteral("installer"), true);
    EXPECT_TRUE(help.startsWith("Usage: installer [options]\n\nOptions:\n"
                                "    -s, --silent - Installs silently, without questions.\n"
                                "    --eula - Accepts or declines the end-user license agreement.\n"))
        << help.toStdString();
    EXPECT_FALSE(help.contains("[CommandLine") || help.contains("[IDEName")) << "every key has its text";

    ASSERT_TRUE(parser.Parse({"installer", "--action", "Install"}));
    QString error;
    EXPECT_FALSE(parser.Validate(error));
    EXPECT_EQ(error, "The parameter action has an invalid value.");
}
