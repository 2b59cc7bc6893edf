#include "core/manifest/When.h"

#include "core/exception/LogicErrorException.h"
#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

void When::PushBackProductTag(const QString& tag)
{
    if (!ConsistsOfLine(tag, QLatin1String("._-"))) {
        throw Core::LogicErrorException(QStringLiteral("Incorrect productTag format: ") + tag);
    }
    productTags.append(tag);
}

} // namespace BramoInstaller::DataModel
