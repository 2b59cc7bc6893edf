#pragma once

#include "core/exception/CoreException.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"
#include "fuzz/support/FuzzInput.h"

#include <cstdlib>

namespace BramoInstaller::Fuzz {

/// Parses the input as a manifest file and hands its root object to the reader, which may refuse it only
/// with one of the system's own exceptions. A reader's record then goes to the writer, when there is one,
/// and whatever the system writes it must be able to read back.
template <typename Reader, typename Writer>
int FuzzManifestReader(const uint8_t* data, size_t size, Reader read, Writer write)
{
    Core::Json::JsonDocument document;
    if (document.ParseJsonData(InputBytes(data, size), QStringLiteral("fuzz.json")) !=
            Core::ReturnCode::Success ||
        !document.IsObject()) {
        return 0;
    }
    auto record = decltype(read(document.GetJsonObject())){};
    try {
        record = read(document.GetJsonObject());
    } catch (const Core::CoreException&) {
        return 0;
    }
    if (!record || !write(*record, document)) {
        return 0;
    }
    Core::Json::JsonDocument written;
    if (written.ParseJsonString(document.Stringify(false)) != Core::ReturnCode::Success ||
        !written.IsObject()) {
        std::abort();
    }
    read(written.GetJsonObject()); // a refusal escapes as an exception and fails the run
    return 0;
}

/// A reader without a writer.
template <typename Reader> int FuzzManifestReader(const uint8_t* data, size_t size, Reader read)
{
    return FuzzManifestReader(data, size, read, [](const auto&, Core::Json::JsonDocument&) { return false; });
}

} // namespace BramoInstaller::Fuzz
