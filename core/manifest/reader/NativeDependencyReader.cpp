#include "core/manifest/reader/NativeDependencyReader.h"

#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/PackageSearcherReader.h"
#include "core/manifest/reader/SupportedOperatingSystemReader.h"

namespace BramoInstaller::DataModel {

NativeDependency DeserializeNativeDependency(const Core::Json::JsonObject& object)
{
    NativeDependency dependency;
    ReadJsonField(QStringLiteral("type"), &dependency, object, &NativeDependency::SetType,
                  DependencyTypeNames(), QStringList());
    ReadDebSearcherKeys(dependency, object);
    ReadRpmSearcherKeys(dependency, object);
    ReadJsonArrayField(QStringLiteral("supportedOS"), object, &dependency,
                       &NativeDependency::PushBackSupportedOperatingSystem,
                       &DeserializeOperatingSystemDefinition, QStringList());
    return dependency;
}

} // namespace BramoInstaller::DataModel
