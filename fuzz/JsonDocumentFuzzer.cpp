#include "core/json/JsonArray.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"
#include "fuzz/support/FuzzInput.h"

#include <cstdlib>
#include <vector>

using namespace BramoInstaller;

namespace {

// Reads every value of the tree through the wrapper, without recursion of its own, so that any depth the
// parser accepts is walked.
void Walk(const Core::Json::JsonValueBase& root)
{
    std::vector<Core::Json::JsonValueBase> pending{root};
    while (!pending.empty()) {
        const Core::Json::JsonValueBase value = pending.back();
        pending.pop_back();
        switch (value.GetType()) {
        case Core::Json::JsonValueType::Object:
            for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
                value.HasMember(it->GetName().GetString());
                pending.push_back(it->GetValue());
            }
            break;
        case Core::Json::JsonValueType::Array:
            for (unsigned i = 0; i < value.ArraySize(); ++i) {
                pending.push_back(value.At(i));
            }
            break;
        case Core::Json::JsonValueType::String:
            value.GetString();
            break;
        case Core::Json::JsonValueType::Number:
            if (value.IsDouble()) {
                value.GetDouble();
            } else if (value.IsInt64()) {
                value.GetInt64();
            } else {
                value.GetUint64();
            }
            break;
        default:
            break;
        }
    }
}

} // namespace

// The JSON wrapper's parse of file bytes in any encoding it detects; a tree it parses, written out again,
// must parse again. (Not to the same text: rapidjson's default number parse may land a decimal on a
// neighbouring double, and its exact parse has undefined behaviour on zero significands.)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Core::Json::JsonDocument document;
    if (document.ParseJsonData(Fuzz::InputBytes(data, size), QStringLiteral("fuzz.json")) !=
        Core::ReturnCode::Success) {
        document.GetErrorMessage();
        return 0;
    }
    Walk(document);
    const QString text = document.Stringify(false);
    Core::Json::JsonDocument again;
    if (again.ParseJsonString(text) != Core::ReturnCode::Success) {
        std::abort();
    }
    document.Stringify(true);
    return 0;
}
