#pragma once

#include "core/json/JsonRapidTypes.h"

#include <rapidjson/reader.h>

namespace BramoInstaller::Core::Json {

/// How deeply objects and arrays may nest in a parsed document. rapidjson parses by recursion, so a
/// damaged or hostile file of a few million brackets would overflow the stack; no manifest of ours comes
/// near this depth.
constexpr unsigned maxJsonNestingDepth = 256;

/// Passes every parse event on to the document that builds the tree, and ends the parse (rapidjson's
/// "termination" error, which nothing else of ours raises) once the nesting goes past the limit.
class DepthLimitedHandler
{
public:
    using Ch = char;

    explicit DepthLimitedHandler(RapidDocument& document) : document(document) {}

    bool Null() { return document.Null(); }
    bool Bool(bool b) { return document.Bool(b); }
    bool Int(int i) { return document.Int(i); }
    bool Uint(unsigned i) { return document.Uint(i); }
    bool Int64(int64_t i) { return document.Int64(i); }
    bool Uint64(uint64_t i) { return document.Uint64(i); }
    bool Double(double d) { return document.Double(d); }
    bool RawNumber(const Ch* str, rapidjson::SizeType length, bool copy)
    {
        return document.RawNumber(str, length, copy);
    }
    bool String(const Ch* str, rapidjson::SizeType length, bool copy)
    {
        return document.String(str, length, copy);
    }
    bool Key(const Ch* str, rapidjson::SizeType length, bool copy) { return document.Key(str, length, copy); }
    bool StartObject() { return Enter() && document.StartObject(); }
    bool EndObject(rapidjson::SizeType memberCount)
    {
        --depth;
        return document.EndObject(memberCount);
    }
    bool StartArray() { return Enter() && document.StartArray(); }
    bool EndArray(rapidjson::SizeType elementCount)
    {
        --depth;
        return document.EndArray(elementCount);
    }

private:
    bool Enter() { return ++depth <= maxJsonNestingDepth; }

    RapidDocument& document;
    unsigned depth = 0;
};

/// Parses the stream (text in SourceEncoding) into the document as RapidDocument::ParseStream would, but
/// refuses a document nested deeper than maxJsonNestingDepth; returns rapidjson's result.
template <unsigned parseFlags, typename SourceEncoding, typename InputStream>
rapidjson::ParseResult ParseDepthLimited(InputStream& stream, RapidDocument& document)
{
    rapidjson::ParseResult result;
    auto generator = [&stream, &result](RapidDocument& target) {
        rapidjson::GenericReader<SourceEncoding, rapidjson::UTF8<>, rapidjson::CrtAllocator> reader;
        DepthLimitedHandler handler(target);
        result = reader.template Parse<parseFlags>(stream, handler);
        return !result.IsError();
    };
    document.Populate(generator);
    return result;
}

} // namespace BramoInstaller::Core::Json
