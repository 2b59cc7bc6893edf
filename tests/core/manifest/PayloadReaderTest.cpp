#include "core/manifest/reader/PayloadReader.h"
#include "core/exception/Exceptions.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using Core::ChecksumAlgorithm;
using TestSupport::MessageOf;
using TestSupport::ReadJsonText;

namespace {

Payload ReadPayload(const QString& json)
{
    return ReadJsonText(json, &DeserializePayload);
}

} // namespace

TEST(PayloadReader, AFileNameAloneKeepsEveryDefault)
{
    const Payload payload = ReadPayload(R"({"fileName": "setup.tar.gz"})");
    EXPECT_EQ(payload.GetFileName(), "setup.tar.gz");
    EXPECT_EQ(payload.GetSize(), 0);
    EXPECT_TRUE(payload.GetUrl().isEmpty());
    EXPECT_FALSE(payload.GetCache());
    EXPECT_FALSE(payload.GetPreDownload());
    EXPECT_TRUE(payload.GetCheckSums().isEmpty());

    const CheckSum checkSum;
    EXPECT_EQ(checkSum.GetAlgorithm(), ChecksumAlgorithm::sha256);
    EXPECT_TRUE(checkSum.GetValue().isEmpty());
}

TEST(PayloadReader, ReadsEveryKeyAndOrdersDigestsByAlgorithm)
{
    const Payload payload = ReadPayload(R"({
        "sha512": "zz99",
        "size": 5000000000,
        "fileName": "Data Files core.pkg",
        "cache": true,
        "sha256": "ABCDEF0123",
        "url": "https://127.0.0.1/core.pkg",
        "preDownload": true,
        "sha384": "abcdef0123"
    })");
    EXPECT_EQ(payload.GetFileName(), "Data Files core.pkg");
    EXPECT_EQ(payload.GetSize(), 5000000000LL);
    EXPECT_EQ(payload.GetUrl(), "https://127.0.0.1/core.pkg");
    EXPECT_TRUE(payload.GetCache());
    EXPECT_TRUE(payload.GetPreDownload());
    const QList<CheckSum> checkSums = payload.GetCheckSums();
    ASSERT_EQ(checkSums.size(), 3);
    EXPECT_EQ(checkSums[0].GetAlgorithm(), ChecksumAlgorithm::sha256);
    EXPECT_EQ(checkSums[0].GetValue(), "ABCDEF0123");
    EXPECT_EQ(checkSums[1].GetAlgorithm(), ChecksumAlgorithm::sha384);
    EXPECT_EQ(checkSums[1].GetValue(), "abcdef0123");
    // Letters beyond a-f pass: the check is for letters and digits, not for hexadecimal.
    EXPECT_EQ(checkSums[2].GetAlgorithm(), ChecksumAlgorithm::sha512);
    EXPECT_EQ(checkSums[2].GetValue(), "zz99");

    const QList<CheckSum> only512 = ReadPayload(R"({"fileName": "a", "sha512": "ff"})").GetCheckSums();
    ASSERT_EQ(only512.size(), 1);
    EXPECT_EQ(only512[0].GetAlgorithm(), ChecksumAlgorithm::sha512);
}

TEST(PayloadReader, WithoutFileNameTheSchemaMessageNamesThePayload)
{
    EXPECT_EQ(MessageOf<ManifestSchemaException>(
                  [] { ReadPayload(R"({"url": "https://127.0.0.1/a", "sha256": "ab"})"); }),
              "'class BramoInstaller::DataModel::Payload' field 'fileName' not found");
}

TEST(PayloadReader, RejectsMalformedDigestsAndWrongTypes)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"fileName": "a", "sha256": ""})", "Incorrect checkSum format: "},
        {R"({"fileName": "a", "sha256": "ab cd"})", "Incorrect checkSum format: ab cd"},
        {R"({"fileName": "a", "sha384": "ab-cd"})", "Incorrect checkSum format: ab-cd"},
        {R"({"fileName": "a", "sha512": "sha512:abcd"})", "Incorrect checkSum format: sha512:abcd"},
        {R"({"fileName": "a", "sha256": 12})", "JSON value 'sha256' is not string"},
        {R"({"fileName": 5})", "JSON value 'fileName' is not string"},
        {R"({"fileName": "a", "size": "12"})", "JSON value 'size' is not int64"},
        {R"({"fileName": "a", "cache": "true"})", "JSON value 'cache' is not bool"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageOf<Core::LogicErrorException>([&] { ReadPayload(QString::fromUtf8(c.json)); }),
                  QString::fromUtf8(c.message))
            << c.json;
    }
}

TEST(PayloadReader, AFileNameMustStayInsideTheFolderItIsJoinedTo)
{
    // The name is joined to the package and cache folders: plain segments below the folder are
    // accepted (product packages keep one folder per component); anything that could address a file
    // outside it is refused. As JSON text: the escapes are JSON's.
    struct Case
    {
        const char* name;
        bool accepted;
    };
    const Case cases[] = {
        {"core.pkg", true},
        {"..core.pkg", true},
        {"Data Files core.pkg", true},
        {"v1.2:core.pkg", true},
        {"gr\\u00fc\\u00dfe", true},
        {"sub/core.pkg", true},
        {"studio-core/manifest.json", true},
        {"a/b/c/core.pkg", true},
        {"a/..b/core.pkg", true},
        {"../core.pkg", false},
        {"sub/../../core.pkg", false},
        {"sub/./core.pkg", false},
        {"sub/..", false},
        {"..", false},
        {".", false},
        {"/etc/passwd", false},
        {"sub/", false},
        {"sub//core.pkg", false},
        {"back\\\\slash", false},
        {"sub\\\\..\\\\core.pkg", false},
        {"C:core.pkg", false},
        {"c:", false},
        {"sub/C:core.pkg", false},
        {"line\\nbreak", false},
        {"sub/tab\\tname", false},
        {"escape\\u001b", false},
        {"del\\u007f", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const QString json = QStringLiteral(R"({"fileName": "%1"})").arg(QString::fromUtf8(c.name));
        if (c.accepted) {
            EXPECT_NO_THROW(ReadPayload(json)) << c.name;
            continue;
        }
        EXPECT_TRUE(
            MessageOf<ManifestSchemaException>([&] { ReadPayload(json); })
                .startsWith("'class BramoInstaller::DataModel::Payload' field 'fileName' is not a plain "
                            "file name"))
            << c.name;
    }
}
