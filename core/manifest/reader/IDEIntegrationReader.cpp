#include "core/exception/CoreException.h"
#include "core/exception/ManifestSchemaException.h"
#include "core/manifest/EnumNameTables.h"
#include "core/manifest/IDEIntegration.h"
#include "core/manifest/reader/FieldReaders.h"

#include <functional>

BRAMO_SCHEMA_TYPE_NAME(DataModel::PluginDependency)
BRAMO_SCHEMA_TYPE_NAME(DataModel::IDEPlugin)
BRAMO_SCHEMA_TYPE_NAME(DataModel::EclipsePackage)
BRAMO_SCHEMA_TYPE_NAME(DataModel::VSIXPackage)
BRAMO_SCHEMA_TYPE_NAME(DataModel::Eclipse)
BRAMO_SCHEMA_TYPE_NAME(DataModel::VisualStudio)
BRAMO_SCHEMA_TYPE_NAME(DataModel::IDEIntegration)

// The three environment blocks read their shared keys at the level of the client template.
template <>
struct BramoInstaller::DataModel::SchemaTypeName<BramoInstaller::DataModel::IDEClient<
    BramoInstaller::Core::Version, BramoInstaller::DataModel::VSIXPackage>>
{
    static QString Get()
    {
        return QStringLiteral(
            "class BramoInstaller::DataModel::IDEClient<class BramoInstaller::Core::Version,class "
            "BramoInstaller::DataModel::VSIXPackage>");
    }
};
template <>
struct BramoInstaller::DataModel::SchemaTypeName<BramoInstaller::DataModel::IDEClient<
    BramoInstaller::Core::VersionRange, BramoInstaller::DataModel::EclipsePackage>>
{
    static QString Get()
    {
        return QStringLiteral(
            "class BramoInstaller::DataModel::IDEClient<class BramoInstaller::Core::VersionRange,"
            "class BramoInstaller::DataModel::EclipsePackage>");
    }
};
template <>
struct BramoInstaller::DataModel::SchemaTypeName<BramoInstaller::DataModel::IDEClient<
    BramoInstaller::Core::VersionRange, BramoInstaller::DataModel::IDEPlugin>>
{
    static QString Get()
    {
        return QStringLiteral(
            "class BramoInstaller::DataModel::IDEClient<class BramoInstaller::Core::VersionRange,"
            "class BramoInstaller::DataModel::IDEPlugin>");
    }
};

namespace BramoInstaller::DataModel {

using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

namespace {

} // namespace

// The keys both kinds of plug-in package share, after their own version handling.
void ReadIDEPluginTail(IDEPlugin& package, const JsonObject& object)
{
    const QStringList none;
    ReadJsonField(QStringLiteral("displayName"), &package, object, &IDEPlugin::SetDisplayName,
                  &JsonValueBase::GetString, none);
    ReadJsonArrayField(QStringLiteral("dependencies"), object, &package, &IDEPlugin::PushBackDependency,
                       &DeserializePluginDependency, none);
    ReadJsonField(QStringLiteral("installCondition"), &package, object, &IDEPlugin::SetInstallCondition,
                  &DeserializeCondition, none);
    ReadJsonField(QStringLiteral("removeCondition"), &package, object, &IDEPlugin::SetRemoveCondition,
                  &DeserializeCondition, none);
    ReadJsonArrayField(QStringLiteral("deprecatedPackages"), object, &package,
                       &IDEPlugin::PushBackDeprecatedPackage, &DeserializePluginDependency, none);
}

namespace {

// Only an array is read; each text must be a supported target in exact case.
void ReadSupportedTargets(const JsonObject& object, const std::function<void(SupportedTarget)>& append)
{
    const QString key = QStringLiteral("supportedTarget");
    if (!object.HasMember(key) || !object.At(key).IsArray()) {
        return;
    }
    const JsonValueBase targets = object.At(key);
    for (unsigned i = 0; i < targets.ArraySize(); ++i) {
        const JsonValueBase element(targets.At(i));
        const QString text = element.GetString();
        const auto found = SupportedTargetNames().constFind(text);
        if (found == SupportedTargetNames().constEnd()) {
            throw Core::CoreException(
                QStringLiteral("'%1' is unknown enum type name. Conversion to string is failed.").arg(text));
        }
        append(found.value());
    }
}

} // namespace

PluginDependency DeserializePluginDependency(const JsonObject& object)
{
    static const QStringList required = {QStringLiteral("id")};
    PluginDependency dependency;
    ReadJsonField(QStringLiteral("id"), &dependency, object, &PluginDependency::SetId,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("version"), &dependency, object, &PluginDependency::SetVersion,
                  &JsonValueBase::GetString, required);
    return dependency;
}

EclipsePackage DeserializeEclipsePackage(const JsonObject& object)
{
    static const QStringList required = {QStringLiteral("id"), QStringLiteral("version"),
                                         QStringLiteral("fileName")};
    EclipsePackage package;
    ReadJsonField(QStringLiteral("id"), &package, object, &IDEPlugin::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("version"), &package, object, &EclipsePackage::SetVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("fileName"), &package, object, &IDEPlugin::SetFileName,
                  &JsonValueBase::GetString, required);
    ReadIDEPluginTail(package, object);
    ReadSupportedTargets(object,
                         [&package](SupportedTarget target) { package.PushBackSupportedTarget(target); });
    return package;
}

VSIXPackage DeserializeVSIXPackage(const JsonObject& object)
{
    static const QStringList required = {QStringLiteral("id"), QStringLiteral("fileName"),
                                         QStringLiteral("vsVersion")};
    VSIXPackage package;
    ReadJsonField(QStringLiteral("id"), &package, object, &IDEPlugin::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("version"), &package, object, &IDEPlugin::SetVersion,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("fileName"), &package, object, &IDEPlugin::SetFileName,
                  &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("vsVersion"), object, &package, &VSIXPackage::PushBackVSVersion,
                       &JsonValueBase::GetString, required);
    ReadIDEPluginTail(package, object);
    ReadJsonArrayField<VSIXPackage>(QStringLiteral("certificateFileNames"), object, &package,
                                    &VSIXPackage::PushBackCertificateFileName, &JsonValueBase::GetString,
                                    required);
    return package;
}

Eclipse DeserializeEclipse(const JsonObject& object)
{
    using Client = IDEClient<Core::VersionRange, EclipsePackage>;
    const QStringList none;
    Eclipse eclipse;
    ReadJsonArrayField(QStringLiteral("supportedVersion"), object, &eclipse,
                       &Client::PushBackSupportedVersion, &JsonValueBase::GetString, none);
    ReadJsonField(QStringLiteral("embeddedEclipsePath"), &eclipse, object, &Eclipse::SetEmbeddedEclipsePath,
                  &JsonValueBase::GetString, none);
    ReadJsonArrayField(QStringLiteral("eclipsePackages"), object, &eclipse, &Client::PushBackPackage,
                       &DeserializeEclipsePackage, none);
    return eclipse;
}

VisualStudio DeserializeVisualStudio(const JsonObject& object)
{
    using Client = IDEClient<Core::Version, VSIXPackage>;
    if (!object.HasMember(QStringLiteral("supportedVersion")) &&
        !object.HasMember(QStringLiteral("supportedBuildToolsVersion"))) {
        throw ManifestSchemaException(QStringLiteral("Visual Studio supported versions not found"));
    }
    const QStringList none;
    VisualStudio visualStudio;
    ReadJsonArrayField(QStringLiteral("supportedVersion"), object, &visualStudio,
                       &Client::PushBackSupportedVersion, &JsonValueBase::GetString, none);
    ReadJsonArrayField(QStringLiteral("supportedBuildToolsVersion"), object, &visualStudio,
                       &VisualStudio::PushBackSupportedBuildToolsVersion, &JsonValueBase::GetString, none);
    ReadJsonArrayField(QStringLiteral("vsixPackages"), object, &visualStudio, &Client::PushBackPackage,
                       &DeserializeVSIXPackage, none);
    return visualStudio;
}

Xcode DeserializeXcode(const JsonObject& object)
{
    using Client = IDEClient<Core::VersionRange, IDEPlugin>;
    static const QStringList required = {QStringLiteral("supportedVersion")};
    Xcode xcode;
    ReadJsonArrayField(QStringLiteral("supportedVersion"), object, &xcode, &Client::PushBackSupportedVersion,
                       &JsonValueBase::GetString, required);
    return xcode;
}

IDEIntegration DeserializeIDEIntegration(const JsonObject& object)
{
    const QStringList none;
    IDEIntegration integration;
    ReadJsonField(QStringLiteral("eclipse"), &integration, object, &IDEIntegration::SetEclipse,
                  &DeserializeEclipse, none);
    ReadJsonField(QStringLiteral("visualStudio"), &integration, object, &IDEIntegration::SetVisualStudio,
                  &DeserializeVisualStudio, none);
    ReadJsonField(QStringLiteral("xcode"), &integration, object, &IDEIntegration::SetXcode, &DeserializeXcode,
                  none);
    return integration;
}

} // namespace BramoInstaller::DataModel
