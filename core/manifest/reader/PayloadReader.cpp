/*
 * Turns one JSON payload object into a Payload: the known keys are looked up together, the fields
 * are read by position, the file name is checked, and the digests that are present are appended
 * last.
 */
#include "core/manifest/reader/PayloadReader.h"

#include "core/manifest/reader/CheckSumReader.h"
#include "core/manifest/reader/FieldReaders.h"
#include "core/manifest/reader/PlainFileName.h"

namespace BramoInstaller::DataModel {

Payload DeserializePayload(const Core::Json::JsonObject& object)
{
    using Core::Json::JsonValueBase;
    // Each enumerator is an index into keys below, so the two must keep the same order.
    // FirstCheckSum is 5 and opens a run of three entries, 5 to 7.
    enum Key
    {
        Cache,
        PreDownload,
        FileName,
        Size,
        Url,
        FirstCheckSum
    };
    static const Core::Json::JsonKeys keys{"cache", "preDownload",   "fileName",      "size",
                                           "url",   checkSumKeys[0], checkSumKeys[1], checkSumKeys[2]};
    const Core::Json::JsonMembers members(object, keys);
    Payload payload;
    ReadJsonField(members, Cache, &payload, &Payload::SetCache, &JsonValueBase::GetBool);
    ReadJsonField(members, PreDownload, &payload, &Payload::SetPreDownload, &JsonValueBase::GetBool);
    // The trailing true marks this key as required; the other fields leave it out.
    ReadJsonField(members, FileName, &payload, &Payload::SetFileName, &JsonValueBase::GetString, true);
    ReadJsonField(members, Size, &payload, &Payload::SetSize, &JsonValueBase::GetInt64);
    ReadJsonField(members, Url, &payload, &Payload::SetUrl, &JsonValueBase::GetString);
    // The name is joined to the package and cache folders: it may only ever name a file inside them.
    ValidatePlainFileName(payload.GetFileName(), SchemaTypeName<Payload>::Get(), QStringLiteral("fileName"));
    // With index 1 this looks at entry 6, which is checkSumKeys[1], and pairs it with
    // checkSumAlgorithms[1], so those two arrays must stay in step. Absent digests are skipped.
    for (int index = 0; index < 3; ++index) {
        if (members.Has(FirstCheckSum + index)) {
            payload.PushBackCheckSum(
                DeserializeCheckSum(checkSumAlgorithms[index], members.At(FirstCheckSum + index)));
        }
    }
    return payload;
}

} // namespace BramoInstaller::DataModel
