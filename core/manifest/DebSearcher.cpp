#include "core/manifest/DebSearcher.h"

#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

DebSearcher::~DebSearcher() = default;

QString DebSearcher::GetName() const
{
    return name;
}

Core::VersionRange DebSearcher::GetVersion() const
{
    return version;
}

bool DebSearcher::IsActivated() const
{
    return !name.isEmpty();
}

void DebSearcher::SetName(const QString& newName)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9.+-]+$"));
    ValidateFormat(newName, pattern, QStringLiteral("DEB name"));
    name = newName;
}

void DebSearcher::SetVersion(const QString& text)
{
    version = Core::VersionRange(text);
}

} // namespace BramoInstaller::DataModel
