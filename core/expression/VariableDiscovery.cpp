#include "core/expression/VariableDiscovery.h"

namespace BramoInstaller::Expression {

namespace {

bool IsIdentifierStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_';
}

bool IsWordCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return IsIdentifierStart(c) || (u >= '0' && u <= '9');
}

bool IsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

} // namespace

DiscoveredVariables DiscoverVariables(const QString& expression)
{
    DiscoveredVariables found;
    const qsizetype length = expression.size();
    qsizetype i = 0;
    while (i < length) {
        // An identifier starts only where a word does, not inside one ("x1a", "1e5").
        if (!IsIdentifierStart(expression[i]) || (i > 0 && IsWordCharacter(expression[i - 1]))) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < length && IsWordCharacter(expression[end])) {
            ++end;
        }
        const QChar before = i > 0 ? expression[i - 1] : QChar();
        const QChar after = end < length ? expression[end] : QChar();
        const QString name = expression.mid(i, end - i);
        if (before == QLatin1Char('[') && after == QLatin1Char(']')) {
            found.stringNames.append(name);
        } else if (!IsQuote(before) && !IsQuote(after)) {
            found.booleanNames.append(name);
        }
        i = end;
    }
    found.engineText = expression;
    found.engineText.replace(QLatin1Char('['), QLatin1Char(' ')).replace(QLatin1Char(']'), QLatin1Char(' '));
    return found;
}

} // namespace BramoInstaller::Expression
