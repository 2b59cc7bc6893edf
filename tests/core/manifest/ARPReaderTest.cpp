/*
 * Reads ARP entries from JSON text and checks the values the record then answers. ReadArp hands
 * the text to DeserializeARP, and each test looks at the getters or at the message of the
 * exception that comes out. The cases cover a complete entry, an empty object with its defaults,
 * and values that must be refused. The icon goes through the same normalising of MIME type and
 * scale factor that media resources get elsewhere.
 */
#include "core/manifest/reader/ARPReader.h"
#include "core/exception/Exceptions.h"
#include "tests/support/ManifestReading.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using TestSupport::MessageOf;
using TestSupport::ReadJsonText;

namespace {

ARP ReadArp(const QString& json)
{
    return ReadJsonText(json, &DeserializeARP);
}

} // namespace

TEST(ARPReader, ReadsTheEntry)
{
    const ARP arp = ReadArp(QStringLiteral(R"({
        "id": "{Bramo.Studio}_5",
        "publisher": "Example Tools",
        "helpLink": "https://127.0.0.1/help",
        "urlInfoAbout": "https://127.0.0.1/about",
        "urlUpdateInfo": "https://127.0.0.1/update",
        "icon": {"fileName": "studio.png", "mimeType": "IMAGE/png", "scaleFactor": 0}
    })"));
    EXPECT_EQ(arp.GetId(), "{Bramo.Studio}_5");
    EXPECT_EQ(arp.GetPublisher(), "Example Tools");
    EXPECT_EQ(arp.GetHelpLink(), "https://127.0.0.1/help");
    EXPECT_EQ(arp.GetUrlInfoAbout(), "https://127.0.0.1/about");
    EXPECT_EQ(arp.GetUrlUpdateInfo(), "https://127.0.0.1/update");
    EXPECT_EQ(arp.GetIcon().GetFileName(), "studio.png");
    // The MIME type is lower-cased while reading, so "IMAGE/png" is answered as "image/png".
    EXPECT_EQ(arp.GetIcon().GetMimeType(), "image/png");
    // A scale factor of 0 is replaced by 100 instead of being stored or refused.
    EXPECT_EQ(arp.GetIcon().GetScaleFactor(), 100);
}

TEST(ARPReader, PublisherDefaultsToTheBuildSettingUnlessGiven)
{
    // This has to hold first: with an empty default, the comparison below could not tell a
    // filled-in publisher from one left blank.
    EXPECT_FALSE(ARP::GetDefaultPublisher().isEmpty());
    const ARP absent = ReadArp(QStringLiteral("{}"));
    EXPECT_EQ(absent.GetPublisher(), ARP::GetDefaultPublisher());
    EXPECT_TRUE(absent.GetId().isEmpty());
    EXPECT_TRUE(absent.GetHelpLink().isEmpty());
    EXPECT_TRUE(absent.GetUrlInfoAbout().isEmpty());
    EXPECT_TRUE(absent.GetUrlUpdateInfo().isEmpty());
    EXPECT_EQ(absent.GetIcon().GetScaleFactor(), 100);

    // An empty string counts as given, so the default is used only when the key is absent.
    EXPECT_TRUE(ReadArp(QStringLiteral(R"({"publisher": ""})")).GetPublisher().isEmpty());
}

TEST(ARPReader, RejectsBadIdsAndTypes)
{
    // The space breaks the id format. The message repeats the rejected text, which lets the test
    // tell this failure from others of the same exception type.
    EXPECT_EQ(MessageOf<Core::LogicErrorException>([] { ReadArp(QStringLiteral(R"({"id": "my id"})")); }),
              "Incorrect id format: my id");
    EXPECT_EQ(MessageOf<Core::LogicErrorException>([] { ReadArp(QStringLiteral(R"({"icon": "a.png"})")); }),
              "JSON value 'icon' is not object");
    EXPECT_EQ(MessageOf<Core::LogicErrorException>(
                  [] { ReadArp(QStringLiteral(R"({"icon": {"mimeType": "image/none"}})")); }),
              "Incorrect MIME type: image/none");
}
