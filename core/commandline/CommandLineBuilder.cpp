/*
 * Collects a child process's options in one map and its property pairs in another, then turns both
 * into an argument list. Each setter merely stores strings under a long option name, so setters
 * may be called in whatever order, and setting a name or key again replaces the earlier value.
 * ToArgumentList reads the maps without changing them, so a builder can be filled further and
 * listed again.
 */
#include "core/commandline/CommandLineBuilder.h"

#include "core/commandline/CommandLineOptionNames.h"
#include "core/version/Version.h"

namespace BramoInstaller::Core::CommandLine {

void CommandLineBuilder::SetAction(const QString& action)
{
    options.insert(OptionNames::Action, action);
}

void CommandLineBuilder::SetDownloadCache(const QString& path)
{
    options.insert(OptionNames::DownloadCache, path);
}

void CommandLineBuilder::SetInstallDir(const QString& path, const QString& id)
{
    options.insert(OptionNames::InstallDir, path);
    if (!id.isEmpty()) {
        options.insert(OptionNames::InstallDirId, id);
    }
}

void CommandLineBuilder::SetLogDir(const QString& path)
{
    options.insert(OptionNames::LogDir, path);
}

void CommandLineBuilder::SetProduct(const QString& id, const Version& version, const QString& language)
{
    options.insert(OptionNames::ProductId, id);
    options.insert(OptionNames::ProductVer, version.ToString());
    if (!language.isEmpty()) {
        options.insert(OptionNames::ProductLang, language);
    }
}

void CommandLineBuilder::SetSelfRemove()
{
    // An empty value marks a flag: AppendOption writes the bare "--self-remove" with no element
    // after it.
    options.insert(OptionNames::SelfRemove, QString());
}

void CommandLineBuilder::SetComponentManifest(const QString& path)
{
    options.insert(OptionNames::ComponentManifest, path);
}

void CommandLineBuilder::SetIgnoreErrors()
{
    options.insert(OptionNames::IgnoreErrors, QString());
}

void CommandLineBuilder::SetInstallerCache(const QString& path)
{
    options.insert(OptionNames::InstallerCache, path);
}

void CommandLineBuilder::SetInstallerId(const QString& id)
{
    options.insert(OptionNames::InstallerId, id);
}

void CommandLineBuilder::SetInstance(const QString& id)
{
    options.insert(OptionNames::Instance, id);
}

void CommandLineBuilder::SetPackage(const QString& id, const Version& version)
{
    options.insert(OptionNames::PackageId, id);
    options.insert(OptionNames::PackageVer, version.ToString());
}

void CommandLineBuilder::SetSession(const QString& id)
{
    options.insert(OptionNames::Session, id);
}

void CommandLineBuilder::SetProperty(const QString& key, const QString& value)
{
    properties.insert(key, value);
}

namespace {

// The reading parser takes a following element as a value only when it does not begin with '-'; such a
// value rides in the "--name=value" form instead, so it can never be read as an option of its own.
void AppendOption(QStringList& arguments, const QString& name, const QString& value)
{
    // Value "remove" for "action" gives two elements, "--action" and "remove"; value "-x" gives
    // the single element "--action=-x".
    const QString option = QStringLiteral("--%1").arg(name);
    if (value.isEmpty()) {
        arguments.append(option);
    } else if (value.startsWith(QLatin1Char('-'))) {
        arguments.append(option + QLatin1Char('=') + value);
    } else {
        arguments.append(option);
        arguments.append(value);
    }
}

} // namespace

QStringList CommandLineBuilder::ToArgumentList(bool quoteProperties) const
{
    QStringList arguments;
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        AppendOption(arguments, it.key(), it.value());
    }
    // The arg() call with two strings fills both markers in one pass, so a "%2" inside a key stays
    // as it is.
    const QString pairFormat = quoteProperties ? QStringLiteral("%1=\"%2\"") : QStringLiteral("%1=%2");
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        // With key "a" and value "b=c" the parser gets "a=b=c" and splits at the first '=', so a
        // value may hold '=' but a key may not.
        AppendOption(arguments, OptionNames::Property, pairFormat.arg(it.key(), it.value()));
    }
    return arguments;
}

} // namespace BramoInstaller::Core::CommandLine
