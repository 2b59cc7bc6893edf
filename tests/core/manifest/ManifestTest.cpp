#include "core/manifest/Manifest.h"
#include "core/exception/Exceptions.h"
#include "core/manifest/FieldChecks.h"
#include "core/manifest/ManifestType.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;

TEST(ObjectId, IsBuiltFromIdVersionAndLanguage)
{
    EXPECT_EQ(Manifest::GenerateObjectId("a.b", "1.0", "en-us"), "a.b,v=1.0,l=en-us");
    EXPECT_EQ(Manifest::GenerateObjectId("a.b", "1.0", ""), "a.b,v=1.0");
}

TEST(ObjectId, PartsAreReadBackOrWarnedAbout)
{
    const struct
    {
        const char* objectId;
        const char* id;
        const char* language;
        const char* warning;
    } cases[] = {
        {"a.b,v=1.0,l=en-us", "a.b", "en-us", nullptr},
        {"a.b,v=1.0", "a.b", "", "<Manifest::GetLanguageFromObjectId>: no detected Language field"},
        {"a.b,v=1.0,l=", "a.b", "", "<Manifest::GetLanguageFromObjectId>: Language is empty"},
        {",v=1.0", "", "", "<Manifest::GetIdFromObjectId>: Id is empty"},
        {"a.b,l=en-us", "", "", "<Manifest::GetIdFromObjectId>: objectId has incorrect format"},
        {"", "", "", "<Manifest::GetIdFromObjectId>: objectId is empty"},
    };
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        EXPECT_EQ(Manifest::GetIdFromObjectId(c.objectId), QString::fromLatin1(c.id)) << c.objectId;
        EXPECT_EQ(Manifest::GetLanguageFromObjectId(c.objectId), QString::fromLatin1(c.language))
            << c.objectId;
        if (c.warning != nullptr) {
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.warning))) << c.objectId;
        }
    }
    EXPECT_EQ(Manifest::GetVersionFromObjectId("a,v=01.2.0,l=de-de"), Core::Version("01.2.0").ToString());
    EXPECT_THROW(Manifest::GetVersionFromObjectId("a,v=,l=de-de"), Core::LogicErrorException);
    EXPECT_THROW(Manifest::GetVersionFromObjectId("a,v=x.y"), Core::LogicErrorException);
}

TEST(FieldChecks, IdsAndLanguages)
{
    for (const char* good : {"a", "Bramo.Tools_2-x", "{GUID-1}"}) {
        EXPECT_NO_THROW(ValidateId(QString::fromLatin1(good))) << good;
    }
    for (const char* bad : {"", "a b", "a,b", "a/b", "a\n"}) {
        try {
            ValidateId(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const Core::LogicErrorException& e) {
            EXPECT_EQ(e.GetMessage(), QStringLiteral("Incorrect id format: ") + QString::fromLatin1(bad));
        }
    }
    TestSupport::LogCapture log;
    EXPECT_EQ(NormalizeLanguage(""), "en-us");
    EXPECT_EQ(NormalizeLanguage("DE_DE"), "de-de");
    EXPECT_EQ(NormalizeLanguage("fr-FR"), "fr-fr");
    EXPECT_FALSE(log.Contains("Incorrect language format"));
    EXPECT_EQ(NormalizeLanguage("xx-nowhere"), "en-us");
    EXPECT_TRUE(log.Contains("Incorrect language format: xx-nowhere"));
}

TEST(ManifestTypes, ConvertInExactCaseOnly)
{
    EXPECT_EQ(StringToManifestType("installer"), ManifestType::Installer);
    EXPECT_EQ(StringToManifestType("sharedmanifest"), ManifestType::SharedManifest);
    EXPECT_EQ(ManifestTypeNames().size(), 20);
    try {
        StringToManifestType("Installer");
        ADD_FAILURE();
    } catch (const Core::CoreException& e) {
        EXPECT_EQ(e.GetType(), 0);
        EXPECT_EQ(e.GetMessage(),
                  "'Installer' is unknown manifest type name. Conversion to manifest type is failed.");
    }
    EXPECT_EQ(ManifestTypeToString(ManifestType::DownloadConfig), "downloadconfig");
    try {
        ManifestTypeToString(static_cast<ManifestType>(42));
        ADD_FAILURE();
    } catch (const Core::CoreException& e) {
        EXPECT_EQ(e.GetMessage(),
                  "'42' is missing in manifest type mapping table. Conversion to string is failed.");
    }
}
