#pragma once

#include "core/json/JsonRapidTypes.h"
#include "core/json/JsonValueBase.h"
#include "core/log/LogLevel.h"
#include "core/platform/AtomicFile.h"
#include "core/types/CoreEnums.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace BramoInstaller::Core::Json {

/// Owns one JSON document and reads or writes it from a file or a text. Its JsonValueBase part is the
/// root (null until something is parsed or set). The file and text operations never throw: they return
/// Success or Error and keep a message (GetErrorMessage), and a failed parse keeps the previous root.
class JsonDocument : public JsonValueBase
{
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    /// The largest text the parse functions accept, in bytes (of the file, of the data, of the text in
    /// UTF-8): a larger one fails at once, before anything of it is parsed. Large enough for the content
    /// manifest of a whole product line.
    static constexpr qint64 maxDocumentSize = qint64(256) * 1024 * 1024;

    /// Reads a file in UTF-8, UTF-16 or UTF-32 (either byte order, with or without a byte-order mark).
    ReturnCode ParseJsonFile(const QString& path);
    ReturnCode ParseJsonString(const QString& text);
    /// Parses bytes already read from the file named by path (encoding detected as for files); path only
    /// names the text in messages.
    ReturnCode ParseJsonData(const QByteArray& data, const QString& path);
    /// ParseJsonData, parsing UTF-8 bytes in place: the document takes the bytes over and its strings point
    /// into them, so nothing is copied. Results and messages are those of ParseJsonData.
    ReturnCode ParseJsonBuffer(QByteArray&& data, const QString& path);
    /// Replaces the file as a whole (see Platform::AtomicFile), creating its folder when missing; a folder
    /// that fails the malicious-path check is refused. A regular file of this user that already holds the
    /// very bytes is left untouched. Unsynced skips the syncs of a file that no power cut needs to keep.
    ReturnCode
    WriteJsonFile(const QString& path, bool pretty,
                  Platform::AtomicFile::Durability durability = Platform::AtomicFile::Durability::Synced);

    /// rapidjson's English text while the last parse failed, otherwise the last file or text failure.
    QString GetErrorMessage() const;
    int GetParseErrorCode() const;
    unsigned GetParseErrorOffset() const;

private:
    static QString GetParseErrorMessage(int code);
    /// Makes a successfully parsed tree (held in this document's allocator) the root.
    void AdoptRoot(RapidDocument& parsed);
    ReturnCode Fail(LogLevel level);
    /// Whether the file at path holds exactly what writing this document would put there.
    bool HoldsAlready(const QString& path, bool pretty) const;
    /// Keeps the result of a parse of bytes named by path: the new root, or the message.
    ReturnCode FinishDataParse(RapidDocument& parsed, const QString& path);
    /// Fails (and says so) when a text of this many bytes is over maxDocumentSize.
    bool RefuseOversized(qint64 size, const QString& name);

    // Declared in this order so that the document is released before the allocator that holds its tree.
    std::unique_ptr<RapidAllocator> allocator;
    std::unique_ptr<RapidDocument> document;
    rapidjson::ParseResult parseResult;
    QString errorMessage;
    QList<QByteArray> inSituTexts;
};

} // namespace BramoInstaller::Core::Json
