#include "core/manifest/FieldChecks.h"

#include "core/constants/NameConstants.h"
#include "core/exception/LogicErrorException.h"
#include "core/log/Log.h"

#include <QLocale>
#include <QRegularExpression>

namespace BramoInstaller::DataModel {

namespace {

// "$" also matches before a final line break, so "name\n" would pass a "^...$" pattern; the match must
// cover the whole text.
bool MatchesWholeText(const QRegularExpression& pattern, const QString& text)
{
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() && match.capturedLength(0) == text.size();
}

} // namespace

void ValidateId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9{}._-]+$"));
    ValidateFormat(id, pattern, QStringLiteral("id"));
}

QString NormalizeLanguage(const QString& text)
{
    if (text.isEmpty()) {
        return Core::Constants::DefaultLocaleName;
    }
    const QLocale locale(text);
    if (locale == QLocale::c()) {
        Core::LogError(QStringLiteral("Incorrect language format: ") + text);
        return Core::Constants::DefaultLocaleName;
    }
    return locale.name().replace(QLatin1Char('_'), QLatin1Char('-')).toLower();
}

void ValidateMsiCode(const QString& text, const QString& message)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\{[a-fA-F0-9]{8}(-[a-fA-F0-9]{4}){3}-[a-fA-F0-9]{12}\\}$"));
    if (!MatchesWholeText(pattern, text)) {
        throw Core::LogicErrorException(message + text);
    }
}

void ValidateFormat(const QString& text, const QRegularExpression& pattern, const QString& field)
{
    if (!pattern.isValid()) {
        throw Core::LogicErrorException(
            QStringLiteral("Incorrect %1 format regular expression: %2").arg(field, pattern.errorString()));
    }
    if (!MatchesWholeText(pattern, text)) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect %1 format: ").arg(field) + text);
    }
}

} // namespace BramoInstaller::DataModel
