// The value grammars of the installer's and bootstrapper's options, members of CommandLineParserBase.
#include "core/commandline/CommandLineOptionNames.h"
#include "core/commandline/CommandLineParserBase.h"
#include "core/log/Log.h"

#include <QHash>

namespace BramoInstaller::Core::CommandLine {

namespace {

const QString AllComponents = QStringLiteral("all");
const QString DefaultComponents = QStringLiteral("default");

// Each part of a modified selection may carry '+' (add, the default) or '-' (exclude).
void ApplyModifiers(CommandLineComponents& result)
{
    QStringList kept;
    for (const QString& part : std::as_const(result.components)) {
        if (part.startsWith(QLatin1Char('-'))) {
            result.excluded.append(part.mid(1));
        } else if (part.startsWith(QLatin1Char('+'))) {
            kept.append(part.mid(1));
        } else {
            kept.append(part);
        }
    }
    result.components = kept;
}

} // namespace

InstallMode CommandLineParserBase::GetInstallMode(const QString& action)
{
    static const QHash<QString, InstallMode> modes = {
        {QStringLiteral("install"), InstallMode::Install},
        {QStringLiteral("modify"), InstallMode::Modify},
        {QStringLiteral("repair"), InstallMode::Repair},
        {QStringLiteral("remove"), InstallMode::Remove},
        {QStringLiteral("downloadonly"), InstallMode::Download},
        {QStringLiteral("update"), InstallMode::Update},
    };
    return modes.value(action, InstallMode::None);
}

CommandLineComponents CommandLineParserBase::ParseComponents(const QString& value)
{
    CommandLineComponents result;
    if (value == AllComponents || value == DefaultComponents) {
        result.kind =
            value == AllComponents ? CommandLineComponentsKind::All : CommandLineComponentsKind::Default;
        return result;
    }
    result.components = value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    result.kind = CommandLineComponentsKind::List;
    const bool hasAll = result.components.contains(AllComponents);
    const bool hasDefault = result.components.contains(DefaultComponents);
    if (result.components.isEmpty() || (hasAll && hasDefault)) {
        result.kind = CommandLineComponentsKind::Invalid;
        return result;
    }
    if (hasAll || hasDefault) {
        result.kind =
            hasAll ? CommandLineComponentsKind::AllModified : CommandLineComponentsKind::DefaultModified;
        result.components.removeAll(hasAll ? AllComponents : DefaultComponents);
        ApplyModifiers(result);
    }
    return result;
}

UrlReplacements CommandLineParserBase::ParseDownloadUrlReplacement(const QString& value)
{
    const QStringList parts = value.split(QLatin1Char('*'));
    UrlReplacements result;
    if (parts.isEmpty() || parts.size() % 2 != 0) {
        return result;
    }
    for (int i = 0; i < parts.size(); i += 2) {
        result.append({parts.at(i), parts.at(i + 1)});
    }
    return result;
}

int CommandLineParserBase::ParseDownloadTimeout(const QString& value)
{
    constexpr qint64 longest = 24LL * 60 * 60 * 1000;
    for (const QChar c : value) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return 0;
        }
    }
    bool ok = false;
    const qint64 ms = value.toLongLong(&ok);
    return ok && ms > 0 && ms <= longest ? static_cast<int>(ms) : 0;
}

CommandLineProxy CommandLineParserBase::ParseProxy(const QString& value)
{
    QString rest = value;
    const int scheme = rest.indexOf(QStringLiteral("://"));
    if (scheme >= 0) {
        rest = rest.mid(scheme + 3);
    }
    const QStringList atParts = rest.split(QLatin1Char('@'));
    if (atParts.size() > 2) {
        return {};
    }
    const QStringList hostParts = atParts.last().split(QLatin1Char(':'));
    if (hostParts.size() > 2) {
        return {};
    }
    CommandLineProxy result;
    result.host = hostParts.at(0);
    if (hostParts.size() == 2) {
        bool ok = false;
        const int port = hostParts.at(1).toInt(&ok, 10);
        if (ok && port >= 0 && port <= 65535) {
            result.port = static_cast<std::uint16_t>(port);
        }
    }
    if (atParts.size() == 2) {
        const QStringList credentials = atParts.at(0).split(QLatin1Char(':'));
        if (credentials.size() > 2) {
            return result;
        }
        result.user = credentials.at(0);
        if (credentials.size() == 2) {
            result.password = credentials.at(1);
        }
    }
    return result;
}

bool CommandLineParserBase::IsValidInstanceId(const QString& value)
{
    if (value.isEmpty() || value == QStringLiteral(".") || value == QStringLiteral("..")) {
        return false;
    }
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        const bool digit = u >= u'0' && u <= u'9';
        if (!letter && !digit && u != u'.' && u != u'_' && u != u'-') {
            return false;
        }
    }
    return true;
}

QStringList CommandLineParserBase::GetUpdateModeForwardedParameters() const
{
    static const QStringList forwarded = {
        OptionNames::Silent,
        OptionNames::Cli,
        OptionNames::DownloadUrlReplacement,
        OptionNames::InstallDir,
        OptionNames::DownloadDir,
        OptionNames::Eula,
        OptionNames::DownloadCache,
        OptionNames::Components,
        OptionNames::IgnoreErrors,
        OptionNames::BramoUlvenorConsent,
        OptionNames::Instance,
    };
    QStringList result;
    for (const QString& name : forwarded) {
        if (!IsSet(name)) {
            continue;
        }
        result.append(QStringLiteral("--%1").arg(name));
        const QString value = GetValue(name);
        if (!value.isEmpty()) {
            result.append(value);
        }
    }
    LogInfo(QStringLiteral("BootstrapperInstallerCommandLineParser: Update mode forwarded parameters: '%1'")
                .arg(result.join(QLatin1Char(' '))));
    if (IsSet(OptionNames::Proxy)) {
        LogInfo(
            QStringLiteral("BootstrapperInstallerCommandLineParser: Update mode forwards the proxy in the "
                           "environment variable %1")
                .arg(ProxyEnvironmentVariable));
    }
    return result;
}

QMap<QString, QString> CommandLineParserBase::GetUpdateModeForwardedEnvironment() const
{
    QMap<QString, QString> environment;
    if (IsSet(OptionNames::Proxy) && !GetValue(OptionNames::Proxy).isEmpty()) {
        environment.insert(ProxyEnvironmentVariable, GetValue(OptionNames::Proxy));
    }
    return environment;
}

} // namespace BramoInstaller::Core::CommandLine
