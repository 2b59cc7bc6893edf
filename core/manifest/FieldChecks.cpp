#include "core/manifest/FieldChecks.h"

#include "core/constants/NameConstants.h"
#include "core/exception/LogicErrorException.h"
#include "core/log/Log.h"

#include <QLocale>
#include <QRegularExpression>

namespace BramoInstaller::DataModel {

void ValidateId(const QString& id)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9{}._-]+$"));
    if (!pattern.match(id).hasMatch()) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect id format: ") + id);
    }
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
    if (!pattern.match(text).hasMatch()) {
        throw Core::LogicErrorException(message + text);
    }
}

} // namespace BramoInstaller::DataModel
