#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <optional>

namespace BramoInstaller::MetaVariables {

/// Reads the text a custom searcher's program printed as variable values: "ini" lines NAME=VALUE, one
/// JSON object, or XML "variable" elements. Only declared names are taken; numbers become integers and
/// "true"/"false" booleans. A text that cannot be read as a whole gives no answer (nullopt), after a warning
/// in the log; it never throws.
class CustomOutputParser
{
public:
    explicit CustomOutputParser(QSet<QString> declaredNames);

    /// format "ini" or empty, "json" or "xml" (exactly); any other format is refused.
    std::optional<QHash<QString, QVariant>> Parse(const QString& format, const QString& text) const;

    std::optional<QHash<QString, QVariant>> ParseIni(const QString& text) const;
    std::optional<QHash<QString, QVariant>> ParseJson(const QString& text) const;
    std::optional<QHash<QString, QVariant>> ParseXml(const QString& text) const;

private:
    QSet<QString> declaredNames;
};

} // namespace BramoInstaller::MetaVariables
