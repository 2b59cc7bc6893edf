/*
 * Checks how ReadJsonField and ReadJsonArrayField move JSON values into a record through its
 * setters, and which exception type and text come out when they cannot. The tests hand JSON text
 * to the helper Read, which parses it, lets TestRecord::Read run its field reads in a fixed order,
 * and returns the record together with any error. The icon object and the elements of links go on
 * through TestLink::Read, so nested failures surface by the same route. The starting values of
 * TestRecord's members show whether a setter ran.
 */
#include "core/manifest/reader/FieldReaders.h"
#include "core/exception/Exceptions.h"
#include "core/json/JsonDocument.h"
#include "core/manifest/ManifestType.h"

#include <gtest/gtest.h>

using namespace BramoInstaller;
using namespace BramoInstaller::DataModel;
using Core::Json::JsonObject;
using Core::Json::JsonValueBase;

namespace BramoInstaller::DataModel {

// Records shaped like the real ones: protected store members, filled by a befriended reader.
class TestLink
{
public:
    QString GetUrl() const { return url; }
    static TestLink Read(const JsonObject& object);

protected:
    void SetUrl(const QString& value) { url = value; }

private:
    QString url;
};

class TestRecord
{
public:
    QString name;
    bool flag = false;
    // Starts at -1 rather than 0, so a count that was never stored cannot pass for a stored zero.
    int count = -1;
    qint64 size = -1;
    // No test supplies the text for PreRemove, so finding it after a read means the setter was not
    // called.
    ExecutionType execution = ExecutionType::PreRemove;
    ManifestType type = ManifestType::Component;
    QStringList parameters;
    QList<int> codes;
    QList<TestLink> links;
    TestLink icon;

    // Fills the record in place. Fields stored before an exception therefore stay set, which the
    // partial list check at the end depends on.
    static void Read(TestRecord& record, const JsonObject& object, const QStringList& required);

protected:
    void SetName(const QString& v) { name = v; }
    void SetFlag(const bool& v) { flag = v; }
    void SetCount(const int& v) { count = v; }
    void SetSize(const qint64& v) { size = v; }
    void SetExecution(const ExecutionType& v) { execution = v; }
    void SetType(const ManifestType& v) { type = v; }
    void PushBackParameter(const QString& v) { parameters.append(v); }
    void PushBackCode(const int& v) { codes.append(v); }
    void PushBackLink(const TestLink& v) { links.append(v); }
    void SetIcon(const TestLink& v) { icon = v; }
};

TestLink TestLink::Read(const JsonObject& object)
{
    TestLink link;
    // SetUrl is protected, so its member pointer can only be formed in a member or friend of the
    // class. The link lists "url" as required by itself; {"links":[{}]} thus fails even when the
    // caller's own required list is empty.
    ReadJsonField(QStringLiteral("url"), &link, object, &TestLink::SetUrl, &JsonValueBase::GetString,
                  {QStringLiteral("url")});
    return link;
}

void TestRecord::Read(TestRecord& r, const JsonObject& o, const QStringList& required)
{
    // The first read that throws ends the sequence, so the order of these calls decides which
    // error is reported for a text with several faults.
    ReadJsonField("name", &r, o, &TestRecord::SetName, &JsonValueBase::GetString, required);
    ReadJsonField("flag", &r, o, &TestRecord::SetFlag, &JsonValueBase::GetBool, required);
    ReadJsonField("count", &r, o, &TestRecord::SetCount, &JsonValueBase::GetInt, required);
    ReadJsonField("size", &r, o, &TestRecord::SetSize, &JsonValueBase::GetInt64, required);
    // Takes a table of names instead of a getter. A text that matches no name counts as an absent
    // field: it is an error only if "executionType" is required.
    ReadJsonField("executionType", &r, o, &TestRecord::SetExecution, ExecutionTypeNames(), required);
    // Here a converter function judges the text and throws on an unknown name, so "Installer" with
    // a capital fails even though the field is optional.
    ReadJsonField("type", &r, o, &TestRecord::SetType, &StringToManifestType, required);
    ReadJsonField("icon", &r, o, &TestRecord::SetIcon, &TestLink::Read, required);
    // The array form takes the JSON object before the record, the reverse of ReadJsonField. The
    // setter is called once per element and appends.
    ReadJsonArrayField("parameters", o, &r, &TestRecord::PushBackParameter, &JsonValueBase::GetString,
                       required);
    ReadJsonArrayField("success", o, &r, &TestRecord::PushBackCode, &JsonValueBase::GetInt, required);
    ReadJsonArrayField("links", o, &r, &TestRecord::PushBackLink, &TestLink::Read, required);
}

} // namespace BramoInstaller::DataModel

// The missing-field messages expected below carry these type names, written out as "class
// BramoInstaller::DataModel::TestRecord" and the like.
BRAMO_SCHEMA_TYPE_NAME(DataModel::TestRecord)
BRAMO_SCHEMA_TYPE_NAME(DataModel::TestLink)

namespace {

// Reads a JSON text into a fresh record; the exception, if any, is rethrown as its message.
struct Outcome
{
    TestRecord record;
    QString error;
    // Stays -1 when nothing was thrown; 0 would not do, since the unknown manifest type name is
    // reported with type 0.
    int errorType = -1;
};

Outcome Read(const char* json, const QStringList& required = {})
{
    Outcome outcome;
    Core::Json::JsonDocument document;
    // ASSERT_EQ would not compile here, because the fatal macros need a function returning void. A
    // parse failure is recorded and the read still goes on.
    EXPECT_EQ(document.ParseJsonString(QString::fromUtf8(json)), Core::ReturnCode::Success) << json;
    try {
        // Passes the outcome's own record, not a copy assigned afterwards, so that what was stored
        // before a throw reaches the test.
        TestRecord::Read(outcome.record, document.GetJsonObject(), required);
    } catch (const Core::CoreException& e) {
        outcome.error = e.GetMessage();
        outcome.errorType = e.GetType();
    }
    return outcome;
}

} // namespace

TEST(FieldReaders, ScalarsReachTheirSettersUnchanged)
{
    // 3000000000 is above the 32-bit limit of 2147483647, so it fits "size" only; the same number
    // under "count" is refused in the next test. The name keeps its outer spaces and its case.
    const Outcome o =
        Read(R"({"name":" Mixed Case ","flag":true,"count":7,"size":3000000000,"type":"installer"})");
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.record.name, " Mixed Case ");
    EXPECT_TRUE(o.record.flag);
    EXPECT_EQ(o.record.count, 7);
    EXPECT_EQ(o.record.size, 3000000000LL);
    EXPECT_EQ(o.record.type, ManifestType::Installer);
}

TEST(FieldReaders, WrongJsonTypesAndMissingKeysGiveTheirMessages)
{
    const struct
    {
        const char* json;
        QStringList required;
        int type;
        // The wording depends on the reader: getter fields put the class in quotes and end in "not
        // found", while "executionType" and "type" leave it bare and end in "is not found.". An
        // array element has no key, so its error names ''. A null list is treated as a lone value,
        // so the error names the list's key.
        const char* message;
    } cases[] = {
        {R"({"count":2.0})", {}, 4, "JSON value 'count' is not int"},
        {R"({"count":3000000000})", {}, 4, "JSON value 'count' is not int"},
        {R"({"count":"7"})", {}, 4, "JSON value 'count' is not int"},
        {R"({"flag":"true"})", {}, 4, "JSON value 'flag' is not bool"},
        {R"({"name":null})", {}, 4, "JSON value 'name' is not string"},
        {R"({"executionType":1})", {}, 4, "JSON value 'executionType' is not string"},
        {R"({})", {"name"}, 17, "'class BramoInstaller::DataModel::TestRecord' field 'name' not found"},
        {R"({"Name":"x"})",
         {"name"},
         17,
         "'class BramoInstaller::DataModel::TestRecord' field 'name' not found"},
        {R"({})",
         {"executionType"},
         17,
         "class BramoInstaller::DataModel::TestRecord field 'executionType' is not found."},
        {R"({"executionType":"post_install"})",
         {"executionType"},
         17,
         "class BramoInstaller::DataModel::TestRecord field 'executionType' is not found."},
        {R"({})", {"type"}, 17, "class BramoInstaller::DataModel::TestRecord field 'type' is not found."},
        {R"({"type":"Installer"})",
         {},
         0,
         "'Installer' is unknown manifest type name. Conversion to manifest type is failed."},
        {R"({"icon":[]})", {}, 4, "JSON value 'icon' is not object"},
        {R"({"links":[{}]})", {}, 17, "'class BramoInstaller::DataModel::TestLink' field 'url' not found"},
        {R"({"links":[{"url":"a"},"b"]})", {}, 4, "JSON value '' is not object"},
        {R"({"links":null})", {}, 4, "JSON value 'links' is not object"},
        {R"({"success":null})", {}, 4, "JSON value 'success' is not int"},
    };
    for (const auto& c : cases) {
        const Outcome o = Read(c.json, c.required);
        EXPECT_EQ(o.errorType, c.type) << c.json;
        EXPECT_EQ(o.error, QString::fromLatin1(c.message)) << c.json;
    }
}

TEST(FieldReaders, EnumerationTextsIgnoreCaseAndUnknownOptionalTextsAreAbsent)
{
    // Only case is ignored: "POST-Install" matches, but "post_install" in the table above does
    // not, because the underscore is a different character.
    EXPECT_EQ(Read(R"({"executionType":"POST-Install"})").record.execution, ExecutionType::PostInstall);
    const Outcome unknown = Read(R"({"executionType":"sideways"})");
    EXPECT_TRUE(unknown.error.isEmpty());
    EXPECT_EQ(unknown.record.execution, ExecutionType::PreRemove);
}

TEST(FieldReaders, ListsTakeArraysOrALoneValue)
{
    // A value that is not an array is read as a list of one, so "success":0 gives the codes {0}.
    const Outcome lone = Read(R"({"parameters":"only","success":0,"links":{"url":"u"}})");
    ASSERT_TRUE(lone.error.isEmpty()) << lone.error.toStdString();
    EXPECT_EQ(lone.record.parameters, QStringList{"only"});
    EXPECT_EQ(lone.record.codes, QList<int>{0});
    ASSERT_EQ(lone.record.links.size(), 1);
    EXPECT_EQ(lone.record.links[0].GetUrl(), "u");

    // "success" is required here and an empty array satisfies that: the key must be present,
    // elements need not be.
    const Outcome arrays =
        Read(R"({"parameters":["a","b"],"success":[],"links":[{"url":"1"},{"url":"2"}]})", {"success"});
    ASSERT_TRUE(arrays.error.isEmpty());
    EXPECT_EQ(arrays.record.parameters, (QStringList{"a", "b"}));
    EXPECT_TRUE(arrays.record.codes.isEmpty());
    EXPECT_EQ(arrays.record.links.size(), 2);

    // Elements before a bad one have been stored already.
    const Outcome partial = Read(R"({"links":[{"url":"a"},"b"]})");
    // {"url":"a"} is converted and appended before "b" is looked at; "b" then throws, leaving one
    // link.
    EXPECT_FALSE(partial.error.isEmpty());
    EXPECT_EQ(partial.record.links.size(), 1);
}
