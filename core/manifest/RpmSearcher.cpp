#include "core/manifest/RpmSearcher.h"

#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

RpmSearcher::~RpmSearcher() = default;

QString RpmSearcher::GetName() const
{
    return name;
}

Core::VersionRange RpmSearcher::GetVersion() const
{
    return version;
}

bool RpmSearcher::IsActivated() const
{
    return !name.isEmpty();
}

void RpmSearcher::SetName(const QString& newName)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._+-]+$"));
    ValidateFormat(newName, pattern, QStringLiteral("RPM name"));
    name = newName;
}

void RpmSearcher::SetVersion(const QString& text)
{
    version = Core::VersionRange(text);
}

} // namespace BramoInstaller::DataModel
