#include "core/manifest/Upgrade.h"

#include "core/exception/LogicErrorException.h"
#include "core/log/Log.h"
#include "core/manifest/FieldChecks.h"
#include "core/manifest/VersionRangeText.h"

#include <QRegularExpression>

namespace BramoInstaller::DataModel {

namespace {

void ValidatePackageName(const QString& name, const QRegularExpression& pattern, const QString& message)
{
    if (!pattern.match(name).hasMatch()) {
        throw Core::LogicErrorException(message + name);
    }
}

} // namespace

void Upgrade::SetId(const QString& newId)
{
    ValidateId(newId);
    id = newId;
}

void Upgrade::SetVersion(const QString& text)
{
    version = ParseVersionRangeText(text);
}

void Upgrade::SetLanguage(const QString& text)
{
    language = NormalizeLanguage(text);
}

void Upgrade::SetMsiProductCode(const QString& code)
{
    ValidateMsiCode(code, QStringLiteral("Incorrect MSI product code format: "));
    msiProductCode = code;
}

void Upgrade::SetMsiUpgradeCode(const QString& code)
{
    ValidateMsiCode(code, QStringLiteral("Incorrect MSI upgrade code format: "));
    msiUpgradeCode = code;
}

void Upgrade::PushBackMsiComponentCode(const QString& code)
{
    ValidateMsiCode(code, QStringLiteral("Incorrect MSI component code format: "));
    if (msiComponentCodes.contains(code)) {
        Core::LogWarning(QStringLiteral("<Upgrade::PushBackMsiComponentCode> Upgrade [%1] already has "
                                        "msiComponentCode [%2]")
                             .arg(id, code));
        return;
    }
    msiComponentCodes.append(code);
}

void Upgrade::SetMsiProductVersion(const QString& text)
{
    msiProductVersion = ParseVersionRangeText(text);
}

void Upgrade::PushBackMsiRemoveProperty(const QString& name, const QString& value)
{
    const auto existing = msiRemoveProperty.constFind(name);
    if (existing != msiRemoveProperty.constEnd()) {
        Core::LogWarning(
            QStringLiteral("<Upgrade::PushBackMsiRemoveProperty>. msiRemoveProperties already has "
                           "value [%1] for key [%2]")
                .arg(existing.value(), name));
        return;
    }
    msiRemoveProperty.insert(name, value);
}

void Upgrade::SetRpmName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._+-]+$"));
    ValidatePackageName(name, pattern, QStringLiteral("Incorrect RPM name format: "));
    rpmName = name;
}

void Upgrade::SetRpmVersion(const QString& text)
{
    rpmVersion = ParseVersionRangeText(text);
}

void Upgrade::SetDebName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9.+-]+$"));
    ValidatePackageName(name, pattern, QStringLiteral("Incorrect DEB name format: "));
    debName = name;
}

void Upgrade::SetDebVersion(const QString& text)
{
    debVersion = ParseVersionRangeText(text);
}

} // namespace BramoInstaller::DataModel
