#include "core/manifest/reader/ManifestReferenceReader.h"
#include "core/exception/Exceptions.h"
#include "core/manifest/reader/ManifestHeaderReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::MessageOf;
using TestSupport::ReadJsonText;

namespace {

std::unique_ptr<ManifestReference> ReadReference(const QString& json)
{
    return ReadJsonText(json, &DeserializeManifestReference);
}

} // namespace

TEST(ManifestReferenceReader, OnlyAChannelTakesItsPackageVersionRange)
{
    EXPECT_TRUE(ManifestReference().GetPackageVersion().IsMatchAnyVersion());

    const QString reference = QStringLiteral(
        R"j({"id": "bramo.ref", "version": "1.0", "type": "%1", "packageVersion": "[1.0,2.0)"})j");
    const auto channel = ReadReference(reference.arg("channelmanifest"));
    EXPECT_EQ(channel->GetType(), ManifestType::ChannelManifest);
    EXPECT_EQ(channel->GetPackageVersion(), Core::VersionRange(QStringLiteral("[1.0,2.0)")));
    EXPECT_FALSE(channel->GetPackageVersion().IsMatchAnyVersion());

    for (const char* type : {"contentmanifest", "packagemanifest", "installer"}) {
        const auto other = ReadReference(reference.arg(type));
        EXPECT_TRUE(other->GetPackageVersion().IsMatchAnyVersion()) << type;
    }

    // A range is only parsed where it is read.
    EXPECT_FALSE(MessageOf<Core::LogicErrorException>([&] {
                     ReadReference(QStringLiteral(R"({"id": "r", "version": "1", "type": "channelmanifest",
                                                      "packageVersion": "[2.0,1.0]"})"));
                 }).isEmpty());
    EXPECT_TRUE(ReadReference(QStringLiteral(R"({"id": "r", "version": "1", "type": "contentmanifest",
                                                 "packageVersion": "[2.0,1.0]"})"))
                    ->GetPackageVersion()
                    .IsMatchAnyVersion());
}

TEST(ManifestReferenceReader, RepeatedPayloadNamesAreDroppedWithAWarning)
{
    TestSupport::LogCapture log;
    const auto reference = ReadReference(QStringLiteral(R"({
        "id": "bramo.core", "version": "3.2", "type": "packagemanifest", "language": "de_DE",
        "payloads": [
            {"fileName": "core.pkg", "url": "https://127.0.0.1/first"},
            {"fileName": "Core.pkg"},
            {"fileName": "core.pkg", "url": "https://127.0.0.1/second"}
        ]})"));
    EXPECT_EQ(reference->GetLanguage(), "de-de");
    const QList<Payload> payloads = reference->GetPayloads();
    ASSERT_EQ(payloads.size(), 2);
    EXPECT_EQ(payloads[0].GetFileName(), "core.pkg");
    EXPECT_EQ(payloads[0].GetUrl(), "https://127.0.0.1/first");
    EXPECT_EQ(payloads[1].GetFileName(), "Core.pkg");
    EXPECT_EQ(log.Messages().filter("PushBackPayload"),
              QStringList{"<ManifestReference::PushBackPayload> ManifestReference [bramo.core] already has "
                          "payload with filename [core.pkg]"});

    const auto lone = ReadReference(
        QStringLiteral(R"({"id": "r", "version": "1", "type": "product", "payloads": {"fileName": "one"}})"));
    ASSERT_EQ(lone->GetPayloads().size(), 1);
    EXPECT_EQ(lone->GetPayloads()[0].GetFileName(), "one");
}

TEST(ManifestReferenceReader, HeaderAndPayloadFailuresEndTheRead)
{
    EXPECT_EQ(MessageOf<Core::CoreException>([] {
                  ReadReference(QStringLiteral(R"({"id": "r", "version": "1", "type": "ChannelManifest"})"));
              }),
              "'ChannelManifest' is unknown manifest type name. Conversion to manifest type is failed.");
    EXPECT_EQ(MessageOf<ManifestSchemaException>([] {
                  ReadReference(QStringLiteral(
                      R"({"id": "r", "version": "1", "type": "product", "payloads": [{"url": "u"}]})"));
              }),
              "'class BramoInstaller::DataModel::Payload' field 'fileName' not found");
    EXPECT_EQ(MessageOf<ManifestSchemaException>(
                  [] { ReadReference(QStringLiteral(R"({"version": "1", "type": "product"})")); }),
              "'class BramoInstaller::DataModel::Manifest' field 'id' not found");
}

TEST(BareManifestReaders, IdentityNeedsIdAndVersionOnly)
{
    const Manifest provided = ReadJsonText(
        QStringLiteral(R"({"id": "bramo.sdk", "version": "4.1", "language": "DE_de", "type": "product"})"),
        &DeserializeManifestIdentity);
    EXPECT_EQ(provided.GetId(), "bramo.sdk");
    EXPECT_EQ(provided.GetVersion(), Core::Version(QStringLiteral("4.1")));
    EXPECT_EQ(provided.GetLanguage(), "de-de");
    EXPECT_EQ(provided.GetType(), ManifestType::Product);

    const Manifest bare =
        ReadJsonText(QStringLiteral(R"({"id": "a", "version": "1"})"), &DeserializeManifestIdentity);
    EXPECT_EQ(bare.GetType(), ManifestType::Component);
    EXPECT_TRUE(bare.GetLanguage().isEmpty());

    EXPECT_EQ(MessageOf<ManifestSchemaException>([] {
                  ReadJsonText(QStringLiteral(R"({"id": "a", "type": "product"})"),
                               &DeserializeManifestIdentity);
              }),
              "'class BramoInstaller::DataModel::Manifest' field 'version' not found");
    EXPECT_EQ(MessageOf<Core::CoreException>([] {
                  ReadJsonText(QStringLiteral(R"({"id": "a", "version": "1", "type": "Product"})"),
                               &DeserializeManifestIdentity);
              }),
              "'Product' is unknown manifest type name. Conversion to manifest type is failed.");
    EXPECT_EQ(MessageOf<Core::LogicErrorException>([] {
                  ReadJsonText(QStringLiteral(R"({"id": "a b", "version": "1"})"),
                               &DeserializeManifestIdentity);
              }),
              "Incorrect id format: a b");
}

TEST(BareManifestReaders, ObjectReadsTheFullHeaderWithoutATypeCheck)
{
    const Manifest package =
        ReadJsonText(QStringLiteral(R"({"id": "bramo.tool", "version": "2.0", "type": "statemanifest"})"),
                     &DeserializeManifestObject);
    EXPECT_EQ(package.GetType(), ManifestType::StateManifest);
    EXPECT_EQ(package.GetObjectId(),
              Manifest::GenerateObjectId("bramo.tool", Core::Version("2.0").ToString(), ""));

    EXPECT_EQ(MessageOf<ManifestSchemaException>([] {
                  ReadJsonText(QStringLiteral(R"({"id": "a", "version": "1"})"), &DeserializeManifestObject);
              }),
              "class BramoInstaller::DataModel::Manifest field 'type' is not found.");
}
