/*
 * Builds the PreRequisites record by pairing each JSON key with a setter or append method and a
 * converter. Single values go through ReadJsonField, and lists that may also be written as one
 * bare element go through ReadJsonArrayField. The three enumeration lists go through
 * ReadStrictJsonArrayField, which insists on an array. Nested objects are handed to their own
 * Deserialize functions, so their required keys are checked there and not here.
 */
#include "core/manifest/reader/PreRequisitesReader.h"

#include "core/manifest/reader/BlockingProcessReader.h"
#include "core/manifest/reader/CustomPreRequisiteReader.h"
#include "core/manifest/reader/EnumerationParsers.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/NativeDependencyReader.h"
#include "core/manifest/reader/PreRequisiteMessageReader.h"
#include "core/manifest/reader/StrictArrayField.h"
#include "core/manifest/reader/SupportedIDEReader.h"
#include "core/manifest/reader/SupportedOperatingSystemReader.h"

namespace BramoInstaller::DataModel {

using Core::Json::JsonValueBase;

PreRequisites DeserializePreRequisites(const Core::Json::JsonObject& object)
{
    // Passed as the required list to the lenient reads, so an empty object is valid input and
    // gives a record with nothing set.
    const QStringList none;
    // Held by value until the end: if a read throws, the partly filled record is discarded and the
    // caller gets nothing.
    PreRequisites result;
    ReadJsonField(QStringLiteral("requireAdminRights"), &result, object,
                  &PreRequisites::SetRequireAdminRights, &JsonValueBase::GetBool, none);
    ReadJsonField(QStringLiteral("requireTempFolder"), &result, object, &PreRequisites::SetRequireTempFolder,
                  &JsonValueBase::GetBool, none);
    ReadJsonArrayField(QStringLiteral("blockingProcesses"), object, &result,
                       &PreRequisites::PushBackBlockingProcess, &DeserializeBlockingProcess, none);
    ReadJsonArrayField(QStringLiteral("custom"), object, &result, &PreRequisites::PushBackCustomPreRequisite,
                       &DeserializeCustomPreRequisite, none);
    // The elements are plain texts, so a getter of the JSON value serves as the converter where
    // the neighbouring lists use a Deserialize function.
    ReadJsonArrayField(QStringLiteral("disableChildPreRequisites"), object, &result,
                       &PreRequisites::PushBackDisableChildPreRequisite, &JsonValueBase::GetString, none);
    ReadJsonArrayField(QStringLiteral("messages"), object, &result, &PreRequisites::PushBackMessage,
                       &DeserializePreRequisiteMessage, none);
    ReadJsonArrayField(QStringLiteral("supportedIDE"), object, &result, &PreRequisites::PushBackSupportedIDE,
                       &DeserializeSupportedIDE, none);
    // An assignment per element: of a list only the last object stays.
    ReadJsonArrayField(QStringLiteral("supportedOS"), object, &result,
                       &PreRequisites::SetSupportedOperatingSystem, &DeserializeSupportedOperatingSystem,
                       none);
    ReadJsonArrayField(QStringLiteral("nativeDependencies"), object, &result,
                       &PreRequisites::PushBackNativeDependency, &DeserializeNativeDependency, none);
    // The strict reader takes no required list: an absent key or an empty array appends nothing. A
    // single text in place of the array throws, whereas ["a", "b"] makes two append calls, "a"
    // first.
    ReadStrictJsonArrayField(QStringLiteral("unsupportedFileSystems"), object, &result,
                             &PreRequisites::PushBackUnsupportedFileSystem, &ParseFileSystemType);
    ReadStrictJsonArrayField(QStringLiteral("supportedHostArchitecture"), object, &result,
                             &PreRequisites::PushBackSupportedHostArchitecture, &ParseHostArchitecture);
    ReadStrictJsonArrayField(QStringLiteral("visualStudioRunning"), object, &result,
                             &PreRequisites::PushBackVisualStudioRunning, &ParseVisualStudioYear);
    return result;
}

} // namespace BramoInstaller::DataModel
