#include "core/manifest/reader/CheckSumReader.h"

#include "core/json/JsonMembers.h"

namespace BramoInstaller::DataModel {

CheckSum DeserializeCheckSum(Core::ChecksumAlgorithm algorithm, const Core::Json::JsonValueBase& value)
{
    CheckSum checkSum;
    checkSum.SetAlgorithm(algorithm);
    checkSum.SetValue(value.GetString());
    return checkSum;
}

QList<CheckSum> DeserializeCheckSums(const Core::Json::JsonObject& object)
{
    static const Core::Json::JsonKeys keys{checkSumKeys[0], checkSumKeys[1], checkSumKeys[2]};
    const Core::Json::JsonMembers members(object, keys);
    QList<CheckSum> checkSums;
    for (int key = 0; key < keys.Size(); ++key) {
        if (members.Has(key)) {
            checkSums.append(DeserializeCheckSum(checkSumAlgorithms[key], members.At(key)));
        }
    }
    return checkSums;
}

} // namespace BramoInstaller::DataModel
