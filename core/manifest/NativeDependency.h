#pragma once

#include "core/manifest/DebSearcher.h"
#include "core/manifest/ManifestEnums.h"
#include "core/manifest/OperatingSystemDefinition.h"
#include "core/manifest/RpmSearcher.h"

#include <QList>

namespace BramoInstaller::DataModel {

class NativeDependency;
NativeDependency DeserializeNativeDependency(const Core::Json::JsonObject& object);

/// An operating-system package that must (or should) be installed, named once for DEB-based and once for
/// RPM-based systems, optionally limited to some operating systems. Filled by the manifest readers.
class NativeDependency : public DebSearcher, public RpmSearcher
{
public:
    NativeDependency() = default;
    NativeDependency(const NativeDependency& other) = default;
    NativeDependency(NativeDependency&& other) = default;
    NativeDependency& operator=(const NativeDependency& other) = default;
    NativeDependency& operator=(NativeDependency&& other) = default;
    ~NativeDependency() override;

    /// Recommended or Required; an optional dependency is kept as Recommended.
    DependencyType GetType() const { return type; }
    QList<OperatingSystemDefinition> GetSupportedOperatingSystems() const
    {
        return supportedOperatingSystems;
    }

protected:
    /// Optional is stored as Recommended; a value outside the enumeration is ignored.
    void SetType(const DependencyType& newType);
    /// The same system with an equal range as a listed one is dropped with a warning.
    void PushBackSupportedOperatingSystem(const OperatingSystemDefinition& definition);

private:
    friend NativeDependency DeserializeNativeDependency(const Core::Json::JsonObject& object);

    DependencyType type = DependencyType::Recommended;
    QList<OperatingSystemDefinition> supportedOperatingSystems;
};

} // namespace BramoInstaller::DataModel
