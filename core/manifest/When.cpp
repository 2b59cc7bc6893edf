#include "core/manifest/When.h"

#include "core/exception/LogicErrorException.h"

#include <QRegularExpression>

namespace BramoInstaller::DataModel {

void When::PushBackProductTag(const QString& tag)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._-]+$"));
    if (!pattern.match(tag).hasMatch()) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect productTag format: ") + tag);
    }
    productTags.append(tag);
}

} // namespace BramoInstaller::DataModel
