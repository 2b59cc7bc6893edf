/*
 * Writes a few values below one registry key and checks what RegistrySearcher answers for them. A
 * value comes back as stored if it meets the required data, which may be empty, an exact text or a
 * version range; otherwise the answer is false and a warning is logged. Without a value name the
 * key itself is looked for, and its text is the answer. Most tests call the searcher without an
 * environment, and the last one registers it to check storage and reset.
 */
#include "core/metavariables/RegistrySearcher.h"
#include "core/metavariables/MetaVariablesManager.h"
#include "core/platform/Registry.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempSystemRoot.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::MetaVariables;
using Platform::Registry;
using Platform::RegistryHive;
using Platform::RegistryValue;
using TestSupport::LogCapture;

namespace {

// Searches take the hive as part of the key text, while the write functions take it as a separate
// argument. This text and the path used in SetUp must name the same key.
const QString productKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Product");

class RegistrySearcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Registry::WriteValues(
                      RegistryHive::LocalMachine, "SOFTWARE\\Vendor\\Product",
                      {RegistryValue::Text("Version", "1.5"), RegistryValue::Text("Exact", "1.2.3"),
                       RegistryValue::Text("Letters", "abc"), RegistryValue::Number("Count", 42)}),
                  Registry::Status::Ok);
    }

    // There is no environment to resolve names with, so the texts given here contain no markers. A
    // missing entry in the returned hash would read as null, which differs from the false expected
    // for a failed search.
    static QVariant Search(const QString& key, const QString& value, const QString& required)
    {
        return RegistrySearcher(nullptr, {"v"}, key, value, required).Execute("v").value("v");
    }

    // Created before SetUp, so it is already in place when the fixture writes its registry values.
    TestSupport::TempSystemRoot root;
};

TEST_F(RegistrySearcherTest, ValuesAnswerAsStoredWhenTheyMeetTheRequiredData)
{
    // Count has to come back as an unsigned 32-bit number, not as text. Version 1.5 lies inside
    // [1.0,2.0) but outside [2.0,3.0), and abc cannot be read as a version at all, which has a
    // warning of its own.
    const struct
    {
        const char* value;
        const char* required;
        QVariant expected;
        const char* warning; // logged when the answer is false
    } cases[] = {
        {"Version", "", QString("1.5"), nullptr},
        {"Count", "", QVariant::fromValue(quint32(42)), nullptr},
        {"Exact", "1.2.3", QString("1.2.3"), nullptr},
        {"Version", "[1.0,2.0)", QString("1.5"), nullptr},
        {"Version", "[2.0,3.0)", false,
         "<MetaVariablesManager> Data '1.5' from the registry and required data '[2.0,3.0)' are not equal!"},
        {"Letters", "[1.0,2.0)", false,
         "<MetaVariablesManager> conversion of the data from registry 'abc' to Version type is not "
         "possible!"},
        {"Missing", "", false, "<MetaVariablesManager> Value 'Missing' does not exist"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a warning logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        const QVariant answer =
            Search(productKey, QString::fromLatin1(c.value), QString::fromLatin1(c.required));
        EXPECT_EQ(answer, c.expected) << c.value << " " << c.required;
        if (c.warning) {
            EXPECT_TRUE(log.Contains(QString::fromLatin1(c.warning)))
                << log.Messages().join('\n').toStdString();
        }
    }
}

TEST_F(RegistrySearcherTest, AKeyWithoutValueNameAnswersTheKeyTextWhenItsLastPartMatchesExactly)
{
    EXPECT_EQ(Search(productKey, "", ""), productKey);
    LogCapture log;
    // Differs from the written key only in the small p of its last part, which is enough to make
    // it a miss.
    const QString otherCase = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\product");
    EXPECT_EQ(Search(otherCase, "", ""), false);
    EXPECT_TRUE(
        log.Contains(QStringLiteral("<MetaVariablesManager> Key '%1' does not exist").arg(otherCase)));
}

TEST_F(RegistrySearcherTest, KeyExistsFollowsTheParentsSubkeys)
{
    // Only one key is written, below HKEY_LOCAL_MACHINE. SOFTWARE and Vendor exist because they
    // lead to it, while HKEY_CURRENT_USER holds nothing and counts as absent. An empty text, an
    // unknown hive and a lone backslash must give false without failing.
    const struct
    {
        const char* key;
        bool exists;
    } cases[] = {
        {"", false},
        {"HKEY_LOCAL_MACHINE", true},
        {"HKEY_CURRENT_USER", false},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE", true},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor", true},
        {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Elsewhere", false},
        {"HKEY_NOWHERE\\SOFTWARE", false},
        {"\\", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RegistrySearcher::KeyExists(QString::fromLatin1(c.key)), c.exists) << c.key;
    }
}

TEST_F(RegistrySearcherTest, AnswersAreReadAgainAfterResetValues)
{
    auto environment = std::make_shared<MetaVariablesManager>();
    environment->AddSearcher(std::make_shared<RegistrySearcher>(environment.get(), QStringList{"version"},
                                                                productKey, "Version", ""));
    EXPECT_EQ(environment->GetValue("version", false), "1.5");
    ASSERT_EQ(Registry::WriteValue(RegistryHive::LocalMachine, "SOFTWARE\\Vendor\\Product",
                                   RegistryValue::Text("Version", "1.6")),
              Registry::Status::Ok);
    // The registry already holds 1.6, but the environment still answers with its stored 1.5. Only
    // the reset makes the searcher read again, which shows that its answers are stored as
    // refreshable.
    EXPECT_EQ(environment->GetValue("version", false), "1.5");
    environment->ResetValues();
    EXPECT_EQ(environment->GetValue("version", false), "1.6");
}

} // namespace
