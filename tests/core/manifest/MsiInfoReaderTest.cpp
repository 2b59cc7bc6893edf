#include "core/exception/Exceptions.h"
#include "core/json/JsonDocument.h"
#include "core/manifest/ExitCodes.h"
#include "core/manifest/MsiInfo.h"
#include "tests/support/JsonReadOutcome.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;

namespace {

template <typename Record>
Record Read(const char* json, Record (*reader)(const Core::Json::JsonObject&), QString* error = nullptr)
{
    return TestSupport::ReadJsonTextOr(json, reader, error);
}

} // namespace

TEST(ExitCodesReader, SuccessAndRestartCodes)
{
    EXPECT_TRUE(Read("{}", &DeserializeExitCodes).IsItSuccessExitCode(0));
    EXPECT_FALSE(Read("{}", &DeserializeExitCodes).IsItSuccessExitCode(1));
    EXPECT_FALSE(Read("{}", &DeserializeExitCodes).IsItRebootRequiredExitCode(0));
    EXPECT_EQ(Read(R"({"success":0})", &DeserializeExitCodes).GetSuccessExitCodes(), QList<int>{0});
    EXPECT_TRUE(Read(R"({"success":[]})", &DeserializeExitCodes).IsItSuccessExitCode(0));
    EXPECT_FALSE(Read(R"({"success":[1641]})", &DeserializeExitCodes).IsItSuccessExitCode(0));

    TestSupport::LogCapture log;
    const ExitCodes codes =
        Read(R"({"success":[0,3010,0],"rebootRequired":[3010,3010]})", &DeserializeExitCodes);
    EXPECT_EQ(codes.GetSuccessExitCodes(), (QList<int>{0, 3010}));
    EXPECT_EQ(codes.GetRebootRequiredExitCodes(), QList<int>{3010});
    EXPECT_TRUE(codes.IsItSuccessExitCode(3010));
    EXPECT_TRUE(log.Contains(
        "<ExitCodes::PushBackSuccessExitCode> SuccessExitCode [0] already exists in success vector"));
    EXPECT_TRUE(log.Contains("<ExitCodes::PushBackRebootRequiredExitCode> RebootRequired [3010] already "
                             "exists in rebootRequired vector"));

    QString error;
    Read(R"({"success":null})", &DeserializeExitCodes, &error);
    EXPECT_EQ(error, "JSON value 'success' is not int");
}

TEST(MsiInfoReader, CodesLanguagesAndTransforms)
{
    const MsiInfo info = Read(R"({"productCode":"{12345678-ABCD-abcd-1234-1234567890AB}",
        "upgradeCode":"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}","productVersion":"2.1.0",
        "msiTransforms":[{"fileName":"de.mst","productLanguage":1031}]})",
                              &DeserializeMsiInfo);
    EXPECT_EQ(info.GetProductCode(), "{12345678-ABCD-abcd-1234-1234567890AB}");
    EXPECT_EQ(info.GetProductLanguage(), 1033);
    EXPECT_EQ(info.GetProductVersion(), Core::Version("2.1.0"));
    ASSERT_EQ(info.GetMsiTransforms().size(), 1);
    EXPECT_EQ(info.GetMsiTransforms()[0].GetProductLanguage(), 1031);
    EXPECT_EQ(MsiTransform().GetProductLanguage(), 1033);

    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"productCode":"12345678-ABCD-abcd-1234-1234567890AB","upgradeCode":"x"})",
         "Incorrect MSI product code format: 12345678-ABCD-abcd-1234-1234567890AB"},
        {R"({"productCode":"{12345678-ABCD-abcd-1234-1234567890ABC}","upgradeCode":"x"})",
         "Incorrect MSI product code format: {12345678-ABCD-abcd-1234-1234567890ABC}"},
        {R"({"productCode":"{12345678-ABCD-abcd-1234-1234567890AB}","upgradeCode":"x"})",
         "Incorrect MSI upgrade code format: x"},
        {R"({"productCode":7,"upgradeCode":"x"})", "JSON value 'productCode' is not string"},
        {R"({"upgradeCode":"x"})",
         "'class BramoInstaller::DataModel::MsiInfo' field 'productCode' not found"},
        {R"({"productCode":"{12345678-ABCD-abcd-1234-1234567890AB}","upgradeCode":"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}",
            "msiTransforms":{"fileName":"x.mst"}})",
         "'class BramoInstaller::DataModel::MsiTransform' field 'productLanguage' not found"},
    };
    for (const auto& c : cases) {
        QString error;
        Read(c.json, &DeserializeMsiInfo, &error);
        EXPECT_EQ(error, QString::fromLatin1(c.message)) << c.json;
    }
}
