#include "core/metavariables/CustomOutputParser.h"

#include "core/exception/CoreException.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"
#include "core/log/Log.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace BramoInstaller::MetaVariables {

using Core::LogInfo;
using Core::LogWarning;

namespace {

std::optional<int> ToDecimalInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<bool> ToBool(const QString& text)
{
    if (text == QLatin1String("true")) {
        return true;
    }
    if (text == QLatin1String("false")) {
        return false;
    }
    return std::nullopt;
}

QVariant ConvertIniValue(const QString& value)
{
    if (const auto number = ToDecimalInt(value)) {
        return *number;
    }
    if (const auto flag = ToBool(value)) {
        return *flag;
    }
    return value;
}

} // namespace

CustomOutputParser::CustomOutputParser(QSet<QString> declaredNames) : declaredNames(std::move(declaredNames))
{
}

std::optional<QHash<QString, QVariant>> CustomOutputParser::Parse(const QString& format,
                                                                  const QString& text) const
{
    if (format == QLatin1String("json")) {
        return ParseJson(text);
    }
    if (format == QLatin1String("xml")) {
        return ParseXml(text);
    }
    if (format.isEmpty() || format == QLatin1String("ini")) {
        return ParseIni(text);
    }
    LogWarning(QStringLiteral("<MetaVariablesManager> Cannot parse '%1' output format").arg(format));
    return std::nullopt;
}

std::optional<QHash<QString, QVariant>> CustomOutputParser::ParseIni(const QString& text) const
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\\r\\n]+"));
    QHash<QString, QVariant> values;
    for (const QString& line : text.split(lineBreaks, Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            LogWarning(
                QStringLiteral("<MetaVariablesManager> Cannot parse ini: incorrect line '%1'").arg(line));
            continue;
        }
        const QString name = line.left(equals);
        const QString value = line.mid(equals + 1);
        if (declaredNames.contains(name)) {
            values.insert(name, ConvertIniValue(value));
        } else {
            LogInfo(QStringLiteral("<MetaVariablesManager> Skipping parsed var '%1=%2' as unsupported")
                        .arg(name, value));
        }
    }
    return values;
}

std::optional<QHash<QString, QVariant>> CustomOutputParser::ParseJson(const QString& text) const
{
    Core::Json::JsonDocument document;
    if (document.ParseJsonString(text) != Core::ReturnCode::Success) {
        LogWarning(QStringLiteral("<MetaVariablesManager> Error while parsing json: '%1'")
                       .arg(document.GetErrorMessage()));
        return std::nullopt;
    }
    // The wrapper throws for a root that is no object and for a number that is no int: output of a program
    // is outside input, so that is this searcher's failure, not an exception for whoever resolves names.
    try {
        QHash<QString, QVariant> values;
        for (const auto& member : document.GetJsonObject()) {
            const QString name = member.GetName().GetString();
            if (!declaredNames.contains(name)) {
                LogInfo(QStringLiteral("<MetaVariablesManager> Skipping parsed var '%1' as unsupported")
                            .arg(name));
                continue;
            }
            const Core::Json::JsonValueBase& value = member.GetValue();
            if (value.IsBool()) {
                values.insert(name, value.GetBool());
            } else if (value.IsString()) {
                values.insert(name, value.GetString());
            } else if (value.IsNumber()) {
                values.insert(name, value.GetInt());
            } else {
                LogWarning(QStringLiteral("<MetaVariablesManager> Unsupported json value type: %1")
                               .arg(static_cast<int>(value.GetType())));
            }
        }
        return values;
    } catch (const Core::CoreException& e) {
        LogWarning(
            QStringLiteral("<MetaVariablesManager> Error while parsing json: '%1'").arg(e.GetMessage()));
        return std::nullopt;
    }
}

std::optional<QHash<QString, QVariant>> CustomOutputParser::ParseXml(const QString& text) const
{
    QHash<QString, QVariant> values;
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.name() != QLatin1String("variable")) {
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        const QString value = attributes.value(QLatin1String("value")).toString();
        const QString type = attributes.value(QLatin1String("type")).toString();
        if (!declaredNames.contains(name)) {
            LogInfo(QStringLiteral("<MetaVariablesManager> Skipping parsed var '%1=%2' as unsupported")
                        .arg(name, value));
            continue;
        }
        if (type == QLatin1String("numeric")) {
            const auto number = ToDecimalInt(value);
            if (!number) {
                LogInfo(
                    QStringLiteral("<MetaVariablesManager> Error in xml: cannot convert '%1' to stated type "
                                   "'numeric'")
                        .arg(value));
                continue;
            }
            values.insert(name, *number);
        } else if (type == QLatin1String("bool")) {
            const auto flag = ToBool(value);
            if (!flag) {
                LogInfo(QStringLiteral(
                            "<MetaVariablesManager> Error in xml: cannot convert '%1' to stated type 'bool'")
                            .arg(value));
                continue;
            }
            values.insert(name, *flag);
        } else {
            values.insert(name, value);
        }
    }
    if (reader.hasError()) {
        LogInfo(
            QStringLiteral("<MetaVariablesManager> Error while parsing xml: '%1'").arg(reader.errorString()));
        return std::nullopt;
    }
    return values;
}

} // namespace BramoInstaller::MetaVariables
