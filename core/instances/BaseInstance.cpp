#include "core/instances/BaseInstance.h"

namespace BramoInstaller::Core::Utils {

BaseInstance::BaseInstance(const QString& id) : id(id) {}

BaseInstance::~BaseInstance() = default;

bool BaseInstance::IsDefaultInstance() const
{
    return id.isEmpty();
}

bool BaseInstance::IsUsableId(const QString& id)
{
    if (id.isEmpty()) {
        return true;
    }
    return id != QLatin1String(".") && id != QLatin1String("..") && !id.contains(QLatin1Char('/')) &&
           !id.contains(QLatin1Char('\\')) && !id.contains(QChar(0));
}

} // namespace BramoInstaller::Core::Utils
