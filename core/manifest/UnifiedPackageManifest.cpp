#include "core/manifest/UnifiedPackageManifest.h"

#include "core/log/Log.h"
#include "core/manifest/FieldChecks.h"

namespace BramoInstaller::DataModel {

UnifiedPackageManifest::~UnifiedPackageManifest() = default;

void UnifiedPackageManifest::PushBackProvide(const Manifest& provide)
{
    const QString key = provide.GetId() + QLatin1Char('\n') + provide.GetLanguage();
    const Core::Version version = provide.GetVersion();
    if (provideIndex.Contains(key, [&](qsizetype at) { return provides.at(at).GetVersion() == version; })) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackProvide>. Package [%1] already has "
                                        "Provide [%2]")
                             .arg(GetId(), provide.GetId()));
        return;
    }
    provideIndex.Insert(key, provides.size());
    provides.append(provide);
}

void UnifiedPackageManifest::PushBackDependency(const Dependency& dependency)
{
    const QString key = dependency.GetId();
    const Core::VersionRange range = dependency.GetVersion();
    if (dependencyIndex.Contains(key,
                                 [&](qsizetype at) { return dependencies.at(at).GetVersion() == range; })) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackDependency>. Package [%1] already "
                                        "has Dependency [%2]")
                             .arg(GetId(), key));
        return;
    }
    dependencyIndex.Insert(key, dependencies.size());
    dependencies.append(dependency);
}

void UnifiedPackageManifest::PushBackPayload(const Payload& payload)
{
    const QString fileName = payload.GetFileName();
    if (payloadIndex.Contains(fileName)) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackPayload>. Package [%1] already has "
                                        "Payload file [%2]")
                             .arg(GetId(), fileName));
        return;
    }
    payloadIndex.Insert(fileName, payloads.size());
    payloads.append(payload);
}

void UnifiedPackageManifest::PushBackCustomAction(const CustomAction& action)
{
    const QString id = action.GetId();
    if (customActionIndex.Contains(id)) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackCustomAction>. Package %1 already "
                                        "has CustomAction %2")
                             .arg(GetId(), id));
        return;
    }
    customActionIndex.Insert(id, customActions.size());
    customActions.append(action);
}

void UnifiedPackageManifest::PushBackMsiInstallProperty(const QString& name, const QString& value)
{
    const auto found = msiInstallProperties.constFind(name);
    if (found != msiInstallProperties.constEnd()) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackMsiInstallProperty>. "
                                        "msiInstallProperties already has value [%1] for key [%2]")
                             .arg(found.value(), name));
        return;
    }
    msiInstallProperties.insert(name, value);
}

void UnifiedPackageManifest::PushBackMsiRemoveProperty(const QString& name, const QString& value)
{
    const auto found = msiRemoveProperties.constFind(name);
    if (found != msiRemoveProperties.constEnd()) {
        Core::LogWarning(QStringLiteral("<UnifiedPackageManifest::PushBackMsiRemoveProperty>. "
                                        "msiRemoveProperties already has value [%1] for key [%2]")
                             .arg(found.value(), name));
        return;
    }
    msiRemoveProperties.insert(name, value);
}

void UnifiedPackageManifest::PushBackProductTag(const QString& tag)
{
    ValidateCharacters(tag, QLatin1String("._-"), QStringLiteral("productTag"));
    if (productTagIndex.Contains(tag)) {
        Core::LogWarning(
            QStringLiteral("<UnifiedPackageManifest::PushBackProductTag>. Package %1 already has "
                           "productTag %2")
                .arg(GetId(), tag));
        return;
    }
    productTagIndex.Insert(tag, productTags.size());
    productTags.append(tag);
}

} // namespace BramoInstaller::DataModel
