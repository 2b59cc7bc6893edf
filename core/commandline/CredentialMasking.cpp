#include "core/commandline/CredentialMasking.h"

#include "core/commandline/CommandLineOptionNames.h"

namespace BramoInstaller::Core::CommandLine {

namespace {

const QString Mask = QStringLiteral("****");

// The position of the '=' of "--proxy=V", -1 for "--proxy" alone, -2 for any other argument.
int ProxyOptionForm(const QString& element)
{
    const QString option = QStringLiteral("--") + OptionNames::Proxy;
    const int equals = element.indexOf(QLatin1Char('='));
    const QString name = (equals < 0 ? element : element.left(equals)).toLower();
    if (name != option) {
        return -2;
    }
    return equals;
}

// The same for the file an elevated copy takes its proxy from.
int ProxyFileOptionForm(const QString& element)
{
    const QString option = QStringLiteral("--") + OptionNames::ProxyFile;
    const int equals = element.indexOf(QLatin1Char('='));
    const QString name = (equals < 0 ? element : element.left(equals)).toLower();
    return name == option ? equals : -2;
}

// Whether the element after a bare "--proxy" is its value.
bool IsSeparateValue(const QStringList& arguments, int index)
{
    return index < arguments.size() && !arguments.at(index).startsWith(QLatin1Char('-'));
}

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
    QStringList masked = arguments;
    for (int i = 0; i < masked.size(); ++i) {
        const QString& element = masked.at(i);
        const int equals = ProxyOptionForm(element);
        if (equals >= 0) {
            masked[i] = element.left(equals + 1) + MaskProxyPassword(element.mid(equals + 1));
        } else if (equals == -1 && IsSeparateValue(masked, i + 1)) {
            ++i;
            masked[i] = MaskProxyPassword(masked.at(i));
        }
    }
    return masked;
}

QStringList RemoveProxyArguments(const QStringList& arguments)
{
    QStringList kept;
    for (int i = 0; i < arguments.size(); ++i) {
        int equals = ProxyOptionForm(arguments.at(i));
        if (equals == -2) {
            equals = ProxyFileOptionForm(arguments.at(i));
        }
        if (equals == -2) {
            kept.append(arguments.at(i));
        } else if (equals == -1 && IsSeparateValue(arguments, i + 1)) {
            ++i;
        }
    }
    return kept;
}

} // namespace BramoInstaller::Core::CommandLine
