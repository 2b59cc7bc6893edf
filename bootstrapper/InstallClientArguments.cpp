#include "bootstrapper/InstallClientArguments.h"

#include "bootstrapper/Bootstrapper.h"
#include "bootstrapper/BootstrapperEntry.h"
#include "core/commandline/BootstrapperInstallerCommandLineParser.h"
#include "core/commandline/CommandLineOptionNames.h"
#include "core/console/ConsoleWriter.h"
#include "core/exception/ArgumentException.h"
#include "core/log/Log.h"
#include "core/utils/PathUtils.h"
#include "core/utils/RunningProcesses.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace BramoInstaller::Bootstrapper {

namespace Names = Core::CommandLine::OptionNames;

namespace {

QString Option(const QString& name)
{
    return QStringLiteral("--") + name;
}

// The option part of an element: everything before '=' of an element that begins with '-'.
QString OptionPart(const QString& element)
{
    if (!element.startsWith(QLatin1Char('-'))) {
        return QString();
    }
    const int equals = element.indexOf(QLatin1Char('='));
    return equals < 0 ? element : element.left(equals);
}

void RemoveMatching(QStringList& arguments, const QString& option, Qt::CaseSensitivity sensitivity)
{
    for (int i = 0; i < arguments.size();) {
        const QString element = arguments.at(i);
        if (OptionPart(element).compare(option, sensitivity) != 0) {
            ++i;
            continue;
        }
        arguments.removeAt(i);
        // A separate value follows the option only in the "--name value" form.
        if (!element.contains(QLatin1Char('=')) && i < arguments.size() &&
            !arguments.at(i).startsWith(QLatin1Char('-'))) {
            arguments.removeAt(i);
        }
    }
}

} // namespace

void RemoveOptions(QStringList& arguments, const QStringList& optionNames)
{
    for (const QString& name : optionNames) {
        RemoveMatching(arguments, name, Qt::CaseSensitive);
    }
}

QStringList
BuildInstallClientArguments(const Core::CommandLine::BootstrapperInstallerCommandLineParser& parser,
                            const InstallClientArgumentInput& input)
{
    QStringList arguments = input.applicationArguments.mid(1);
    RemoveOptions(arguments, parser.GetInvalidOptions());
    // The parser reads option names without regard to case, so every spelling of the proxy goes.
    RemoveMatching(arguments, Option(Names::Proxy), Qt::CaseInsensitive);
    // An elevated bootstrapper took its proxy from a hand-over file, which it deleted.
    RemoveMatching(arguments, Option(Names::ProxyFile), Qt::CaseInsensitive);

    if (!parser.IsSet(Names::LogDir)) {
        arguments << Option(Names::LogDir) << input.logFolder;
    }
    if (!parser.IsSet(Names::ProductId) && !input.productId.isEmpty()) {
        arguments << Option(Names::ProductId) << input.productId << Option(Names::ProductVer)
                  << input.productVersion;
        if (!input.productLanguage.isEmpty()) {
            arguments << Option(Names::ProductLang) << input.productLanguage;
        }
    }
    const QString packagesPath = input.packagesPath;
    if (parser.IsSet(Names::PackagePath)) {
        if (parser.GetValue(Names::PackagePath) != packagesPath) {
            RemoveMatching(arguments, Option(Names::PackagePath), Qt::CaseInsensitive);
            arguments << Option(Names::PackagePath) << packagesPath;
        }
    } else if (!packagesPath.isEmpty()) {
        arguments << Option(Names::PackagePath) << packagesPath;
    } else {
        const QString packagesFolder =
            Core::Utils::CombinePaths(input.applicationFolder, QStringLiteral("packages"));
        if (QFileInfo(Core::Utils::CombinePaths(packagesFolder, QStringLiteral("packagemanifest.json")))
                .isFile()) {
            arguments << Option(Names::PackagePath) << packagesFolder;
        }
    }
    if (input.cliRequired && !IsConsoleMode(parser)) {
        arguments << Option(Names::Cli) << Option(Names::Property) << QStringLiteral("ImplicitCLI=1");
    }
    return arguments;
}

int LaunchInstallationClient(Bootstrapper& bootstrapper,
                             const Core::CommandLine::BootstrapperInstallerCommandLineParser& parser,
                             bool consoleMode)
{
    if (QCoreApplication::instance() == nullptr) {
        throw Core::ArgumentException(
            QStringLiteral("LaunchInstallationClient: Null QCoreApplication provided"));
    }
    DataManager& data = bootstrapper.GetDataManager();
    InstallClientArgumentInput input;
    input.applicationArguments = Core::Utils::GetApplicationArguments();
    input.logFolder = QFileInfo(Core::Log::GetLogFilePath(false)).absolutePath();
    input.productId = data.GetStartupProductId();
    input.productVersion = data.GetStartupProductVersion().ToString();
    input.productLanguage = data.GetStartupProductLanguage();
    input.packagesPath = bootstrapper.GetPackagesPath();
    input.applicationFolder = Core::Utils::GetApplicationDirPath();
    input.cliRequired = bootstrapper.GetCliRequired();
    const QStringList arguments = BuildInstallClientArguments(parser, input);

    int result = 1;
    QString output;
    const bool started = bootstrapper.StartInstallClient(result, output, arguments);
    bootstrapper.ClearProxy();
    if (!started) {
        return 1;
    }
    // The installer ends its lines itself, and the console ends each text it writes: relayed as it is, the
    // output gets no line of the relay's own.
    if (output.endsWith(QLatin1Char('\n'))) {
        output.chop(1);
    }
    if (consoleMode && !output.isEmpty()) {
        Core::Utils::PrintToConsole(output, false);
    }
    return result;
}

} // namespace BramoInstaller::Bootstrapper
