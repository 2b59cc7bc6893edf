#pragma once

#include "core/manifest/ManifestEnums.h"
#include "core/manifest/OperatingSystemDefinition.h"

#include <QList>

namespace BramoInstaller::DataModel {

class SupportedOperatingSystem;
SupportedOperatingSystem DeserializeSupportedOperatingSystem(const Core::Json::JsonObject& object);

/// The operating systems a package or tool runs on and those it refuses, with the severity of a mismatch.
/// Filled by the manifest readers.
class SupportedOperatingSystem
{
public:
    SupportedOperatingSystem() = default;

    /// Critical or Warning; the retry variants are never kept.
    PreRequisiteType GetType() const { return type; }
    QList<OperatingSystemDefinition> GetSupportedOperatingSystems() const { return supported; }
    QList<OperatingSystemDefinition> GetUnSupportedOperatingSystems() const { return unsupported; }

protected:
    /// Critical and CriticalRetry store Critical; every other value stores Warning.
    void SetType(const PreRequisiteType& newType);
    /// A definition with the same system and an equal range as one already in the list is dropped with a
    /// warning. The two lists are independent.
    void PushBackSupportedOperatingSystem(const OperatingSystemDefinition& definition);
    void PushBackUnSupportedOperatingSystem(const OperatingSystemDefinition& definition);

private:
    friend SupportedOperatingSystem DeserializeSupportedOperatingSystem(const Core::Json::JsonObject& object);

    PreRequisiteType type = PreRequisiteType::Warning;
    QList<OperatingSystemDefinition> supported;
    QList<OperatingSystemDefinition> unsupported;
};

/// Whether the list holds a definition of the same system with an equal range.
bool ContainsOperatingSystem(const QList<OperatingSystemDefinition>& list,
                             const OperatingSystemDefinition& definition);

} // namespace BramoInstaller::DataModel
