/*
 * Reads the operating-system rules of a prerequisites object. The outer function reads the rule's
 * type and two lists, and both lists use the inner function to convert their elements into
 * definitions.
 */
#include "core/manifest/reader/SupportedOperatingSystemReader.h"

#include "core/manifest/reader/FieldReaders.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

OperatingSystemDefinition DeserializeOperatingSystemDefinition(const Core::Json::JsonObject& object)
{
    static const QStringList required = {QStringLiteral("type")};
    OperatingSystemDefinition definition;
    // Must stay ahead of "version", since how a version is taken depends on the operating system
    // already set.
    ReadJsonField(QStringLiteral("type"), &definition, object, &OperatingSystemDefinition::SetOperatingSystem,
                  &JsonValueBase::GetString, required);
    ReadJsonField(QStringLiteral("version"), &definition, object, &OperatingSystemDefinition::SetVersion,
                  &JsonValueBase::GetString, required);
    return definition;
}

SupportedOperatingSystem DeserializeSupportedOperatingSystem(const Core::Json::JsonObject& object)
{
    // Nothing is required at this level, so an empty object gives a record with both lists empty
    // of added definitions.
    SupportedOperatingSystem supported;
    ReadJsonField(QStringLiteral("type"), &supported, object, &SupportedOperatingSystem::SetType,
                  PreRequisiteTypeNames(), QStringList());
    ReadJsonArrayField(QStringLiteral("supported"), object, &supported,
                       &SupportedOperatingSystem::PushBackSupportedOperatingSystem,
                       &DeserializeOperatingSystemDefinition, QStringList());
    // Shares the converter with "supported", so a definition needs its own "type" here too; only
    // the append method decides which list it joins.
    ReadJsonArrayField(QStringLiteral("unsupported"), object, &supported,
                       &SupportedOperatingSystem::PushBackUnSupportedOperatingSystem,
                       &DeserializeOperatingSystemDefinition, QStringList());
    return supported;
}

} // namespace BramoInstaller::DataModel
