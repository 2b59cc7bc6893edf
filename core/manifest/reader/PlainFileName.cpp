#include "core/manifest/reader/PlainFileName.h"

#include "core/exception/ManifestSchemaException.h"
#include "core/utils/ControlCharacters.h"

#include <algorithm>

namespace BramoInstaller::DataModel {

namespace {

bool IsRefusedCharacter(QChar character)
{
    return character == QLatin1Char('/') || character == QLatin1Char('\\') ||
           Core::Utils::IsControlCharacter(character);
}

bool HasDrive(const QString& name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter() &&
           name.at(0).unicode() < 0x80;
}

} // namespace

void ValidatePlainFileName(const QString& name, const QString& recordType, const QString& key)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || HasDrive(name) ||
        std::any_of(name.cbegin(), name.cend(), IsRefusedCharacter)) {
        QString shown = name;
        std::replace_if(shown.begin(), shown.end(), Core::Utils::IsControlCharacter,
                        QChar::ReplacementCharacter);
        throw ManifestSchemaException(
            QStringLiteral("'%1' field '%2' is not a plain file name: '%3'").arg(recordType, key, shown));
    }
}

} // namespace BramoInstaller::DataModel
