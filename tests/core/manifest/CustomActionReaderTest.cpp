/*
 * Checks the readers for custom actions, execute parameters and shortcuts, and the id check in the
 * deferred action's constructor. The Read helper turns a JSON literal into a record or an error
 * text, as in the other reader tests. Id rules differ between the types: some are checked in the
 * reader, one in a constructor, and a shortcut's id may contain spaces. The shortcut test also
 * follows localized entries from reading through to lookup.
 */
#include "core/exception/Exceptions.h"
#include "core/json/JsonDocument.h"
#include "core/manifest/CustomAction.h"
#include "core/manifest/DeferredCustomAction.h"
#include "core/manifest/ExecuteParameters.h"
#include "core/manifest/Shortcut.h"
#include "tests/support/JsonReadOutcome.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;

namespace {

// The reader argument decides the type of record. The error pointer is passed only where a message
// is expected.
template <typename Record>
Record Read(const char* json, Record (*reader)(const Core::Json::JsonObject&), QString* error = nullptr)
{
    return TestSupport::ReadJsonTextOr(json, reader, error);
}

} // namespace

TEST(CustomActionReader, ReadsTheActionAndItsDefaults)
{
    const CustomAction action = Read(R"({"id":"register","fileName":"reg.sh","executionType":"Post-Install",
        "parameters":["--now"],"ignoreFailure":true,"certificateFileNames":"a.cer"})",
                                     &DeserializeCustomAction);
    EXPECT_EQ(action.GetId(), "register");
    // The execution type ignores letter case, so "Post-Install" is accepted.
    EXPECT_EQ(action.GetExecutionType(), ExecutionType::PostInstall);
    EXPECT_EQ(action.GetParameters(), QList<QString>{"--now"});
    EXPECT_TRUE(action.GetIgnoreFailure());
    EXPECT_FALSE(action.GetDeferredFlag());
    // The condition may be left out, and the action then holds one with an empty expression.
    EXPECT_TRUE(action.GetExecutionCondition().GetExpression().isEmpty());
    // A single string is accepted where a list is expected and becomes a list of one.
    EXPECT_EQ(action.GetCertificateFileNames(), QList<QString>{"a.cer"});

    const CustomAction conditional = Read(R"({"id":"x","fileName":"f","executionType":"pre-remove",
        "executionCondition":{"expression":"[A] == 1"},"deferred":true,"function":"Run"})",
                                          &DeserializeCustomAction);
    EXPECT_EQ(conditional.GetExecutionType(), ExecutionType::PreRemove);
    EXPECT_EQ(conditional.GetExecutionCondition().GetExpression(), "[A] == 1");
    EXPECT_TRUE(conditional.GetDeferredFlag());
    EXPECT_EQ(conditional.GetFunction(), "Run");
}

TEST(CustomActionReader, RejectsMissingAndMalformedKeys)
{
    // An unknown execution type gives the same text as a missing one, but a value that is not a
    // string has its own message. "post_install" fails because the hyphen is required; only letter
    // case is flexible.
    const struct
    {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"id":"x","fileName":"f","executionType":"post_install"})",
         "class BramoInstaller::DataModel::CustomAction field 'executionType' is not found."},
        {R"({"id":"x","fileName":"f"})",
         "class BramoInstaller::DataModel::CustomAction field 'executionType' is not found."},
        {R"({"id":"x","fileName":"f","executionType":1})", "JSON value 'executionType' is not string"},
        {R"({"fileName":"f","executionType":"pre-install"})",
         "'class BramoInstaller::DataModel::CustomAction' field 'id' not found"},
        {R"({"id":"a b","fileName":"f","executionType":"pre-install"})", "Incorrect id format: a b"},
    };
    for (const auto& c : cases) {
        QString error;
        Read(c.json, &DeserializeCustomAction, &error);
        EXPECT_EQ(error, QString::fromLatin1(c.message)) << c.json;
    }
}

TEST(ExecuteParametersReader, FileAndParameters)
{
    const ExecuteParameters run =
        Read(R"({"fileName":"setup","parameters":"/quiet"})", &DeserializeExecuteParameters);
    EXPECT_EQ(run.GetFileName(), "setup");
    // As with certificate names, a lone string stands for a list of one parameter.
    EXPECT_EQ(run.GetParameters(), QList<QString>{"/quiet"});
    QString error;
    // The parameters are present but empty, so the only complaint is the missing file name.
    Read(R"({"parameters":[]})", &DeserializeExecuteParameters, &error);
    EXPECT_EQ(error, "'class BramoInstaller::DataModel::ExecuteParameters' field 'fileName' not found");
}

TEST(DeferredCustomAction, ChecksItsIdUnlikeACustomAction)
{
    EXPECT_THROW(DeferredCustomAction("a b"), Core::LogicErrorException);
    // The constructor takes the id unchecked. For custom actions the format is enforced by the
    // reader, which refuses the same "a b" in the table above.
    EXPECT_EQ(CustomAction("a b").GetId(), "a b");
    // A valid id gets through the constructor, and the manifest path and parameters are then added
    // by separate calls.
    DeferredCustomAction deferred("cleanup");
    deferred.SetManifestPath("/var/lib/cache/pkg.json");
    deferred.PushBackParameter("x");
    EXPECT_EQ(deferred.GetManifestPath(), "/var/lib/cache/pkg.json");
    EXPECT_EQ(deferred.GetParameters(), QList<QString>{"x"});
}

TEST(ShortcutReader, LocalizedConfigurationsAndTheirLookup)
{
    const Shortcut shortcut = Read(R"({"id":"any id at all","fileName":"bin/tool","parameters":"--gui",
        "localized":[{"language":"de_DE","directory":"Werkzeuge","title":"Werkzeug"},
                     {"language":"de-de","directory":"Zweite","title":"Zweite"},
                     {"language":"en-us","directory":"Tools","title":"Tool","description":"The tool"}],
        "installCondition":{"expression":"[Desktop]"}})",
                                   &DeserializeShortcut);
    // Shortcut ids are not held to the id format, so spaces are fine.
    EXPECT_EQ(shortcut.GetId(), "any id at all");
    // "de_DE" is normalised to "de-de" while reading, so the second entry has the same language.
    // The first one wins and "Zweite" is dropped.
    EXPECT_EQ(shortcut.GetLocalizedConfig("de-de").GetDirectory(), "Werkzeuge");
    EXPECT_EQ(shortcut.GetLocalizedConfig("DE-DE").GetLanguage(), "en-us"); // exact lookup, default answer
    // A language without an entry gets a blank default. It is not the manifest's own English
    // entry, whose title is "Tool".
    EXPECT_TRUE(shortcut.GetLocalizedConfig("fr-fr").GetTitle().isEmpty());
    EXPECT_EQ(shortcut.GetInstallCondition().GetExpression(), "[Desktop]");
    const LocalizedConfig current = shortcut.GetCurrentLocalizedConfig();
    // The result depends on the language of the machine running the test, so either title is
    // accepted.
    EXPECT_TRUE(current.GetTitle() == "Tool" || current.GetTitle() == "Werkzeug");

    // The list may be empty but not absent. An empty one makes the current configuration a blank
    // one with the language "en-us", while leaving out the key fails further down.
    const Shortcut bare = Read(R"({"id":"s","fileName":"f","localized":[]})", &DeserializeShortcut);
    EXPECT_EQ(bare.GetCurrentLocalizedConfig().GetLanguage(), "en-us");
    EXPECT_TRUE(bare.GetCurrentLocalizedConfig().GetTitle().isEmpty());

    QString error;
    Read(R"({"id":"s","fileName":"f"})", &DeserializeShortcut, &error);
    EXPECT_EQ(error, "'class BramoInstaller::DataModel::Shortcut' field 'localized' not found");
    // The single object is read as one entry: the complaint is about its missing directory, not
    // about the missing array.
    Read(R"({"id":"s","fileName":"f","localized":{"language":"en","title":"t"}})", &DeserializeShortcut,
         &error);
    EXPECT_EQ(error, "'class BramoInstaller::DataModel::LocalizedConfig' field 'directory' not found");
    Read(R"({"id":"s","fileName":"f","localized":[],"icon":"x.png"})", &DeserializeShortcut, &error);
    EXPECT_EQ(error, "JSON value 'icon' is not object");
}
