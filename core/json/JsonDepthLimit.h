#pragma once

#include "core/json/JsonRapidTypes.h"

#include <rapidjson/reader.h>

#include <cmath>

namespace BramoInstaller::Core::Json {

/// How deeply objects and arrays may nest in a parsed document. rapidjson parses by recursion, so a
/// damaged or hostile file of a few million brackets would overflow the stack; no manifest of ours comes
/// near this depth.
constexpr unsigned maxJsonNestingDepth = 256;

/// Passes every parse event on to the document that builds the tree, and ends the parse (rapidjson's
/// "termination" error, which nothing else of ours raises) once the nesting goes past the limit or a
/// number overflows a double. rapidjson refuses an exponent over 308 but not a significand that carries
/// the value past it ("1.5e309", or three hundred digits before "e16"): such a number would read as
/// infinity, which no JSON text can express, so a tree holding it could never be written again.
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
    bool Double(double d)
    {
        if (!std::isfinite(d)) {
            numberTooBig = true;
            return false;
        }
        return document.Double(d);
    }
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

    /// Set when the parse ended on a number too big for a double.
    bool numberTooBig = false;

private:
    bool Enter() { return ++depth <= maxJsonNestingDepth; }

    RapidDocument& document;
    unsigned depth = 0;
};

/// Parses the stream (text in SourceEncoding) into the document as RapidDocument::ParseStream would, but
/// refuses a document nested deeper than maxJsonNestingDepth (rapidjson's "termination" error) or holding
/// a number that overflows a double (rapidjson's own "number too big", at the number); returns rapidjson's
/// result.
template <unsigned parseFlags, typename SourceEncoding, typename InputStream>
rapidjson::ParseResult ParseDepthLimited(InputStream& stream, RapidDocument& document)
{
    rapidjson::ParseResult result;
    auto generator = [&stream, &result](RapidDocument& target) {
        rapidjson::GenericReader<SourceEncoding, rapidjson::UTF8<>, rapidjson::CrtAllocator> reader;
        DepthLimitedHandler handler(target);
        result = reader.template Parse<parseFlags>(stream, handler);
        if (handler.numberTooBig) {
            result = rapidjson::ParseResult(rapidjson::kParseErrorNumberTooBig, result.Offset());
        }
        return !result.IsError();
    };
    document.Populate(generator);
    return result;
}

} // namespace BramoInstaller::Core::Json
