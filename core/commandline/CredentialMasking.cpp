#include "core/commandline/CredentialMasking.h"

#include "core/commandline/CommandLineOptionNames.h"

namespace BramoInstaller::Core::CommandLine {

namespace {
const QString Mask = QStringLiteral("****");
} // namespace

QString MaskProxyPassword(const QString& value)
{
    const int scheme = value.indexOf(QStringLiteral("://"));
    const int start = scheme < 0 ? 0 : scheme + 3;
    // The last '@' ends the credentials, so a password that holds '@' is masked whole as well.
    const int at = value.lastIndexOf(QLatin1Char('@'));
    if (at < start) {
        return value;
    }
    const int colon = value.indexOf(QLatin1Char(':'), start);
    if (colon < 0 || colon > at) {
        return value;
    }
    return value.left(colon + 1) + Mask + value.mid(at);
}

QStringList MaskProxyArguments(const QStringList& arguments)
{
    const QString option = QStringLiteral("--") + OptionNames::Proxy;
    QStringList masked = arguments;
    for (int i = 0; i < masked.size(); ++i) {
        const QString& element = masked.at(i);
        const int equals = element.indexOf(QLatin1Char('='));
        const QString name = (equals < 0 ? element : element.left(equals)).toLower();
        if (name != option) {
            continue;
        }
        if (equals >= 0) {
            masked[i] = element.left(equals + 1) + MaskProxyPassword(element.mid(equals + 1));
        } else if (i + 1 < masked.size() && !masked.at(i + 1).startsWith(QLatin1Char('-'))) {
            ++i;
            masked[i] = MaskProxyPassword(masked.at(i));
        }
    }
    return masked;
}

} // namespace BramoInstaller::Core::CommandLine
