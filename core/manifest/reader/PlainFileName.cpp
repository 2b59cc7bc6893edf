#include "core/manifest/reader/PlainFileName.h"

#include "core/exception/ManifestSchemaException.h"
#include "core/utils/ControlCharacters.h"

#include <QStringList>

#include <algorithm>

namespace BramoInstaller::DataModel {

namespace {

bool IsRefusedCharacter(QChar character)
{
    return character == QLatin1Char('\\') || Core::Utils::IsControlCharacter(character);
}

bool HasDrive(const QString& name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter() &&
           name.at(0).unicode() < 0x80;
}

bool IsPlainSegment(const QString& segment)
{
    return !segment.isEmpty() && segment != QLatin1String(".") && segment != QLatin1String("..") &&
           !HasDrive(segment);
}

} // namespace

void ValidatePlainFileName(const QString& name, const QString& recordType, const QString& key)
{
    // Product packages keep one folder per component, so a name may pass through sub-folders; every
    // segment must still be a plain name, so the path never leaves the folder it is joined to.
    const QStringList segments = name.split(QLatin1Char('/'));
    if (std::any_of(name.cbegin(), name.cend(), IsRefusedCharacter) ||
        !std::all_of(segments.cbegin(), segments.cend(), IsPlainSegment)) {
        QString shown = name;
        std::replace_if(shown.begin(), shown.end(), Core::Utils::IsControlCharacter,
                        QChar::ReplacementCharacter);
        throw ManifestSchemaException(
            QStringLiteral("'%1' field '%2' is not a plain file name: '%3'").arg(recordType, key, shown));
    }
}

} // namespace BramoInstaller::DataModel
