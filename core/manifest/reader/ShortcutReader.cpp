/*
 * Reads one shortcut object into a Shortcut, combining plain texts with nested objects. The icon,
 * the localized entries and the install condition are each converted by their own Deserialize
 * function. An exception from a nested converter also ends this read, and no partial shortcut is
 * returned.
 */
#include "core/manifest/Shortcut.h"
#include "core/manifest/reader/ConditionReader.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/MediaResourceReader.h"

// Stands at global scope and ahead of the function, because a template specialization must be
// declared before the first use that would instantiate it.
BRAMO_SCHEMA_TYPE_NAME(DataModel::Shortcut)

namespace BramoInstaller::DataModel {

Shortcut DeserializeShortcut(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    // One list serves all reads, and each looks for its own key in it. "parameters", "icon",
    // "workingDirectory" and "installCondition" are not listed and may be absent.
    static const QStringList required = {QStringLiteral("id"), QStringLiteral("fileName"),
                                         QStringLiteral("localized")};
    Shortcut shortcut;
    ReadJsonField(QStringLiteral("id"), &shortcut, object, &Shortcut::SetId, &JsonValueBase::GetString,
                  required);
    ReadJsonField(QStringLiteral("fileName"), &shortcut, object, &Shortcut::SetFileName,
                  &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("parameters"), object, &shortcut, &Shortcut::PushBackParameter,
                       &JsonValueBase::GetString, required);
    // A Deserialize function takes the place of a JsonValueBase getter here, so the setter
    // receives a finished resource and not a text.
    ReadJsonField(QStringLiteral("icon"), &shortcut, object, &Shortcut::SetIcon, &DeserializeMediaResource,
                  required);
    ReadJsonField(QStringLiteral("workingDirectory"), &shortcut, object, &Shortcut::SetWorkingDirectory,
                  &JsonValueBase::GetString, required);
    ReadJsonArrayField(QStringLiteral("localized"), object, &shortcut, &Shortcut::PushBackLocalized,
                       &DeserializeLocalizedConfig, required);
    ReadJsonField(QStringLiteral("installCondition"), &shortcut, object, &Shortcut::SetInstallCondition,
                  &DeserializeCondition, required);
    return shortcut;
}

} // namespace BramoInstaller::DataModel
