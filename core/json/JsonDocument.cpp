#include "core/json/JsonDocument.h"

#include "core/json/JsonDepthLimit.h"
#include "core/json/JsonFileCompareStream.h"
#include "core/json/JsonFileReadStream.h"
#include "core/json/JsonFileWriteStream.h"
#include "core/json/JsonSerializer.h"
#include "core/log/Log.h"
#include "core/platform/AtomicFile.h"
#include "core/utils/PathUtils.h"
#include "core/utils/PathValidation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>

namespace BramoInstaller::Core::Json {

namespace {

constexpr size_t parseStackCapacity = 1024;
constexpr unsigned parseFlags = rapidjson::kParseDefaultFlags;

// The length of the UTF-8 byte-order mark to skip, or -1 when the first bytes announce UTF-16 or UTF-32.
// The rules are those of rapidjson's AutoUTFInputStream, which reads the other encodings; UTF-8 is parsed
// without it so that the common case is not transcoded character by character.
int Utf8BomLength(const char* start)
{
    if (!start) {
        return 0;
    }
    const auto* c = reinterpret_cast<const unsigned char*>(start);
    const unsigned bom = static_cast<unsigned>(c[0] | (c[1] << 8) | (c[2] << 16) | (c[3] << 24));
    if (bom == 0xFFFE0000u || bom == 0x0000FEFFu || (bom & 0xFFFFu) == 0xFFFEu ||
        (bom & 0xFFFFu) == 0xFEFFu) {
        return -1;
    }
    if ((bom & 0xFFFFFFu) == 0xBFBBEFu) {
        return 3;
    }
    const unsigned pattern = (c[0] ? 1u : 0u) | (c[1] ? 2u : 0u) | (c[2] ? 4u : 0u) | (c[3] ? 8u : 0u);
    return (pattern == 0x08 || pattern == 0x0A || pattern == 0x01 || pattern == 0x05) ? -1 : 0;
}

template <typename Stream> rapidjson::ParseResult ParseDetected(Stream& stream, RapidDocument& parsed)
{
    const int bomLength = Utf8BomLength(stream.Peek4());
    if (bomLength >= 0) {
        for (int i = 0; i < bomLength; ++i) {
            stream.Take();
        }
        return ParseDepthLimited<parseFlags, rapidjson::UTF8<>>(stream, parsed);
    }
    rapidjson::AutoUTFInputStream<unsigned, Stream> transcoded(stream);
    return ParseDepthLimited<parseFlags, rapidjson::AutoUTF<unsigned>>(transcoded, parsed);
}

QString OpenFailure(const QString& path)
{
    return QFileInfo::exists(path) ? QStringLiteral("Json file '%1' is found, failed to open").arg(path)
                                   : QStringLiteral("Json file '%1' is not found").arg(path);
}

} // namespace

JsonDocument::JsonDocument()
    : allocator(std::make_unique<RapidAllocator>(poolChunkCapacity)),
      document(std::make_unique<RapidDocument>(allocator.get(), parseStackCapacity))
{
    SetValuePointer(document.get());
    SetAllocatorPointer(allocator.get());
}

JsonDocument::~JsonDocument() = default;

void JsonDocument::AdoptRoot(RapidDocument& parsed)
{
    // Both trees live in this document's allocator; the old root stays there until the document goes.
    static_cast<RapidValue&>(*document).Swap(static_cast<RapidValue&>(parsed));
}

ReturnCode JsonDocument::Fail(LogLevel level)
{
    Log::Instance().WriteFormatted(level, false, QStringLiteral("<JsonDocument> {}"), errorMessage);
    return ReturnCode::Error;
}

bool JsonDocument::RefuseOversized(qint64 size, const QString& name)
{
    if (size <= maxDocumentSize) {
        return false;
    }
    errorMessage = QStringLiteral("Json document %1 is not parsed: it is larger than %2 bytes")
                       .arg(name, QString::number(maxDocumentSize));
    Fail(LogLevel::Warning);
    return true;
}

ReturnCode JsonDocument::ParseJsonFile(const QString& path)
{
    errorMessage.clear();
    // A failure to open must not report the syntax error of an earlier parse.
    parseResult.Clear();
    QFile file(Utils::ToLongPath(path));
    if (!file.open(QIODevice::ReadOnly)) {
        errorMessage = OpenFailure(path);
        return Fail(LogLevel::Warning);
    }
    if (RefuseOversized(file.size(), QStringLiteral("'%1'").arg(path))) {
        return ReturnCode::Error;
    }
    RapidDocument parsed(allocator.get(), parseStackCapacity);
    JsonFileReadStream stream(file);
    parseResult = ParseDetected(stream, parsed);
    if (stream.HasFailed()) {
        // What was read may be a complete text by chance; a file that was not read whole is no success.
        parseResult.Clear();
        errorMessage =
            QStringLiteral("Json file '%1' is found, failed to read: %2").arg(path, file.errorString());
        return Fail(LogLevel::Warning);
    }
    if (parseResult.IsError()) {
        errorMessage =
            QStringLiteral("Failed to parse Json from file '%1', at position %2, with error '%3'")
                .arg(path, QString::number(parseResult.Offset()), GetParseErrorMessage(parseResult.Code()));
        return Fail(LogLevel::Warning);
    }
    AdoptRoot(parsed);
    return ReturnCode::Success;
}

ReturnCode JsonDocument::ParseJsonData(const QByteArray& data, const QString& path)
{
    errorMessage.clear();
    parseResult.Clear();
    if (RefuseOversized(data.size(), QStringLiteral("'%1'").arg(path))) {
        return ReturnCode::Error;
    }
    RapidDocument parsed(allocator.get(), parseStackCapacity);
    rapidjson::MemoryStream stream(data.constData(), static_cast<size_t>(data.size()));
    parseResult = ParseDetected(stream, parsed);
    return FinishDataParse(parsed, path);
}

ReturnCode JsonDocument::ParseJsonBuffer(QByteArray&& data, const QString& path)
{
    const int bomLength = data.size() >= 4 ? Utf8BomLength(data.constData()) : 0;
    if (bomLength < 0) {
        // Other encodings are transcoded into the tree anyway; nothing is gained by keeping the bytes.
        return ParseJsonData(data, path);
    }
    errorMessage.clear();
    parseResult.Clear();
    if (RefuseOversized(data.size(), QStringLiteral("'%1'").arg(path))) {
        return ReturnCode::Error;
    }
    // The tree's strings will point into the bytes, so they stay with the document (and so do the bytes
    // of earlier parses, which views of earlier trees may still point into). A QByteArray always ends in
    // a NUL, which is where rapidjson's in-place parse stops.
    inSituTexts.append(std::move(data));
    char* text = inSituTexts.last().data() + bomLength;
    RapidDocument parsed(allocator.get(), parseStackCapacity);
    rapidjson::InsituStringStream stream(text);
    const rapidjson::ParseResult result =
        ParseDepthLimited<parseFlags | rapidjson::kParseInsituFlag, rapidjson::UTF8<>>(stream, parsed);
    parseResult = rapidjson::ParseResult(result.Code(), result.Offset() + bomLength);
    if (parseResult.IsError()) {
        inSituTexts.removeLast();
    }
    return FinishDataParse(parsed, path);
}

ReturnCode JsonDocument::FinishDataParse(RapidDocument& parsed, const QString& path)
{
    if (parseResult.IsError()) {
        errorMessage =
            QStringLiteral("Failed to parse Json from file '%1', at position %2, with error '%3'")
                .arg(path, QString::number(parseResult.Offset()), GetParseErrorMessage(parseResult.Code()));
        return Fail(LogLevel::Warning);
    }
    AdoptRoot(parsed);
    return ReturnCode::Success;
}

ReturnCode JsonDocument::ParseJsonString(const QString& text)
{
    errorMessage.clear();
    parseResult.Clear();
    if (RefuseOversized(text.size(), QStringLiteral("from string"))) {
        return ReturnCode::Error;
    }
    const QByteArray utf8 = text.toUtf8();
    if (RefuseOversized(utf8.size(), QStringLiteral("from string"))) {
        return ReturnCode::Error;
    }
    RapidDocument parsed(allocator.get(), parseStackCapacity);
    rapidjson::StringStream stream(utf8.constData());
    parseResult = ParseDepthLimited<parseFlags, rapidjson::UTF8<>>(stream, parsed);
    if (parseResult.IsError()) {
        errorMessage =
            QStringLiteral("Failed to parse Json from string, at position %1, with error %2")
                .arg(QString::number(parseResult.Offset()), GetParseErrorMessage(parseResult.Code()));
        return Fail(LogLevel::Error);
    }
    AdoptRoot(parsed);
    return ReturnCode::Success;
}

bool JsonDocument::HoldsAlready(const QString& path, bool pretty) const
{
    // A file that already holds these very bytes is left as it is: nothing written, nothing synced, and
    // what is on disk stays what it was.
    JsonFileCompareStream existing(path);
    return existing.IsComparable() && SerializeJson(*document, existing, pretty) && existing.Matches();
}

ReturnCode JsonDocument::WriteJsonFile(const QString& path, bool pretty,
                                       Platform::AtomicFile::Durability durability)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (Utils::IsPathMaliciousRecursive(folder)) {
        errorMessage =
            QStringLiteral("Json file '%1' is not written: its folder '%2' is not safe").arg(path, folder);
        return Fail(LogLevel::Warning);
    }
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
    }
    if (HoldsAlready(Utils::ToLongPath(path), pretty)) {
        return ReturnCode::Success;
    }
    Platform::AtomicFile file(Utils::ToLongPath(path), durability);
    if (!file.Open()) {
        errorMessage = OpenFailure(path);
        return Fail(LogLevel::Warning);
    }
    JsonFileWriteStream stream(file);
    const bool complete = SerializeJson(*document, stream, pretty);
    stream.Flush();
    if (!complete) {
        errorMessage =
            QStringLiteral("Json file '%1' is not written: the document holds a number JSON cannot express")
                .arg(path);
        return Fail(LogLevel::Warning);
    }
    if (stream.HasFailed() || !file.Commit()) {
        errorMessage = QStringLiteral("Failed to write Json file '%1': %2").arg(path, file.GetErrorString());
        return Fail(LogLevel::Warning);
    }
    return ReturnCode::Success;
}

QString JsonDocument::GetErrorMessage() const
{
    return parseResult.Code() != rapidjson::kParseErrorNone ? GetParseErrorMessage(parseResult.Code())
                                                            : errorMessage;
}

int JsonDocument::GetParseErrorCode() const
{
    return static_cast<int>(parseResult.Code());
}

unsigned JsonDocument::GetParseErrorOffset() const
{
    return static_cast<unsigned>(parseResult.Offset());
}

QString JsonDocument::GetParseErrorMessage(int code)
{
    // Only the depth limit ends a parse from the handler side.
    if (code == rapidjson::kParseErrorTermination) {
        return QStringLiteral("The document is nested deeper than %1 levels.").arg(maxJsonNestingDepth);
    }
    return QString::fromUtf8(rapidjson::GetParseError_En(static_cast<rapidjson::ParseErrorCode>(code)));
}

} // namespace BramoInstaller::Core::Json
