#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

namespace BramoInstaller::DataModel {

/// Accepts ids of letters, digits, braces, dot, underscore and hyphen; anything else (the empty text
/// included) throws LogicErrorException "Incorrect id format: <id>".
void ValidateId(const QString& id);

/// Whether the text is one or more ASCII letters, digits and characters of extras, nothing else.
bool ConsistsOf(QStringView text, QLatin1String extras);

/// ConsistsOf, also accepting one line break at the very end: the rule of the checks whose pattern's "$"
/// matches before a final line break.
bool ConsistsOfLine(QStringView text, QLatin1String extras);

/// Throws LogicErrorException "Incorrect <field> format: <text>" unless ConsistsOf(text, extras).
void ValidateCharacters(const QString& text, QLatin1String extras, const QString& field);

/// The normalised language: lower-case, hyphenated locale name ("de-de"). An empty text, and a text that
/// names no locale (logged as an error), give the default language "en-us".
QString NormalizeLanguage(const QString& text);

/// Checks a Windows Installer code: a GUID in braces, hex digits of either case. Throws
/// LogicErrorException with the message followed by the text otherwise.
void ValidateMsiCode(const QString& text, const QString& message);

/// Throws LogicErrorException "Incorrect <field> format: <text>" unless the pattern matches the whole text,
/// or "Incorrect <field> format regular expression: <error>" when the pattern itself is broken.
void ValidateFormat(const QString& text, const QRegularExpression& pattern, const QString& field);

} // namespace BramoInstaller::DataModel
