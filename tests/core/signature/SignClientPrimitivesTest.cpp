/*
 * Checks the basic pieces under signature handling: exception texts, UTF-8 decoding, the DER shape
 * check, file reads and digests. Several tests walk a table of inputs, so a new case is usually
 * one more row. Where the message matters, the exception is caught by hand and its text compared.
 * Files live in a QTemporaryDir that is removed with the test, and the expected hashes come from
 * Qt instead of being written out.
 */
#include "core/signature/DerFile.h"
#include "core/signature/Digest.h"
#include "core/signature/LocalFile.h"
#include "core/signature/SignClientExceptions.h"
#include "core/signature/Utf8Conversion.h"
#include "tests/support/TextFile.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

using namespace BramoInstaller::SignClient;
using BramoInstaller::TestSupport::WriteFile;

TEST(SignClientExceptionTest, TextIsPrefixColonDetailOrTheDetailAlone)
{
    EXPECT_STREQ(FileNotFoundException("x").what(), "File not found: x");
    EXPECT_STREQ(NotSupportedFileFormatException(std::string("y")).what(), "File format is not supported: y");
    EXPECT_STREQ(DigestMismatchException("z").what(), "z");
    // Catching by the base type proves that code which handles only FileIoException also gets
    // structure errors, with their own text intact.
    try {
        throw InvalidFileStructureException("broken");
    } catch (const FileIoException& e) {
        EXPECT_STREQ(e.what(), "Invalid structure of the file: broken");
    }
}

TEST(Utf8ToUtf16Test, DecodesStrictly)
{
    EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9"), std::u16string(u"a\u00E9"));
    // The four bytes encode U+1F600, which needs a surrogate pair: 0x1F600 - 0x10000 = 0xF600,
    // whose upper ten bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x98\x80"), std::u16string({char16_t(0xD83D), char16_t(0xDE00)}));
    // A sequence cut off by the end reports the number of bytes before it, so "a\xC3" gives 1. The
    // other rows report the bytes read up to and including the one where decoding gives up: the
    // surrogate is refused only after its third byte, the wrong following byte at the second.
    const struct
    {
        const char* bytes;
        const char* position;
    } failures[] = {
        {"a\xC3", "1"},            // ends inside a sequence
        {"\xED\xA0\x80", "3"},     // an encoded surrogate
        {"ab\x80", "3"},           // a following byte where a lead byte belongs
        {"\xC3(", "2"},            // a wrong following byte
        {"\xF4\x90\x80\x80", "4"}, // above U+10FFFF
    };
    for (const auto& failure : failures) {
        try {
            Utf8ToUtf16(failure.bytes);
            ADD_FAILURE() << "accepted " << failure.bytes;
        } catch (const StringConversionException& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("String conversion failed: Not a valid UTF-8 symbol at position: ") +
                          failure.position);
        }
    }
}

TEST(DerFileTest, AnswersWhetherTheFileIsExactlyOneObject)
{
    QTemporaryDir dir;
    // The length must account for the file to the last byte. 30 03 is followed by exactly three
    // bytes and passes, while an extra 00 fails. In the long form 82 announces two length bytes,
    // 00 03, again followed by three bytes.
    const struct
    {
        QByteArray bytes;
        bool der;
    } cases[] = {
        {QByteArray::fromHex("30030101FF"), true},
        {QByteArray::fromHex("30030101FF00"), false},     // one byte too many
        {QByteArray::fromHex("308000000000"), false},     // indefinite length
        {QByteArray::fromHex("3085000000000001"), false}, // five length bytes
        {QByteArray::fromHex("30820003010101"), true},    // long form, two length bytes
        {QByteArray::fromHex("30"), false},
    };
    int index = 0;
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::number(index++));
        WriteFile(path, c.bytes);
        LocalFile file;
        file.Open(path.toStdString());
        EXPECT_EQ(IsDerFile(file), c.der) << c.bytes.toHex().toStdString();
    }
}

TEST(LocalFileTest, DirectoryOpensButCannotBeRead)
{
    QTemporaryDir dir;
    LocalFile file;
    file.Open(dir.path().toStdString());
    EXPECT_TRUE(file.IsDirectory());
    EXPECT_EQ(LocalFile::Size(dir.path().toStdString()), 0);
    char buffer[4];
    try {
        // Open accepts a directory, so the refusal comes only at the read, as a FileIoException
        // that names the path.
        file.ReadAt(buffer, 0, sizeof buffer);
        ADD_FAILURE() << "read a directory";
    } catch (const FileIoException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "File operation error: File '" + dir.path().toStdString() + "' was not open");
    }
    EXPECT_THROW(file.Open(dir.filePath("missing").toStdString()), FileNotFoundException);
}

TEST(DigestTest, HashesLikeQtAndCachesTheValue)
{
    const struct
    {
        DigestType type;
        QCryptographicHash::Algorithm algorithm;
    } cases[] = {
        {DigestType::Sha1, QCryptographicHash::Sha1},     {DigestType::Md5, QCryptographicHash::Md5},
        {DigestType::Sha224, QCryptographicHash::Sha224}, {DigestType::Sha256, QCryptographicHash::Sha256},
        {DigestType::Sha384, QCryptographicHash::Sha384}, {DigestType::Sha512, QCryptographicHash::Sha512}};
    const QByteArray data("detached signatures");
    for (const auto& c : cases) {
        Digest digest(c.type);
        // Cloned before any Update, so it must still yield the hash of empty input after the
        // original has moved on.
        const std::unique_ptr<Digest> empty = digest.Clone();
        digest.Update(data.constData(), 7);
        // Cloned after 7 of the 19 bytes. Original and copy then take the remaining 12 separately;
        // if they shared state, those bytes would be hashed twice and neither value would match.
        const std::unique_ptr<Digest> copy = digest.Clone();
        digest.Update(data.constData() + 7, static_cast<size_t>(data.size() - 7));
        copy->Update(data.constData() + 7, static_cast<size_t>(data.size() - 7));
        const unsigned char* value = digest.GetValue();
        // Compares pointers, not contents: the second call must hand back the same buffer.
        EXPECT_EQ(value, digest.GetValue());
        const QByteArray expected = QCryptographicHash::hash(data, c.algorithm);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(value), digest.GetSize()), expected)
            << digest.GetName();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(copy->GetValue()), copy->GetSize()), expected);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(empty->GetValue()), empty->GetSize()),
                  QCryptographicHash::hash(QByteArray(), c.algorithm));
    }
    EXPECT_THROW(Digest(DigestType::PeHeaderHash), DigestException);
}

TEST(DigestTest, MapsSignatureNids)
{
    // Both 668 and 672 lead to Sha256, so the mapping is not one to one and a nid cannot be
    // recovered from its digest type.
    EXPECT_EQ(NidToDigestType(668), DigestType::Sha256);
    EXPECT_EQ(NidToDigestType(672), DigestType::Sha256);
    EXPECT_EQ(NidToDigestType(670), DigestType::Sha512);
    EXPECT_THROW(NidToDigestType(6), NotSupportedFileFormatException);
    EXPECT_EQ(DigestTypeToNid(DigestType::Sha384), 673);
    EXPECT_THROW(DigestTypeToNid(DigestType::PeHeaderHash), NotSupportedFileFormatException);
    EXPECT_FALSE(IsAcceptedSignatureDigest(DigestType::Md5));
    EXPECT_FALSE(IsAcceptedSignatureDigest(DigestType::Sha1));
    EXPECT_FALSE(IsAcceptedSignatureDigest(DigestType::Sha224));
    EXPECT_TRUE(IsAcceptedSignatureDigest(DigestType::Sha256));
}
