/*
 * Exercises reading, building, changing and printing JSON values through JsonValueBase and its
 * object, array and document forms. Values reached with At or an iterator are views into a tree,
 * so changes made through a view show up in the document's text. Many tests provoke an error and
 * compare its exact message, which carries the key by which the view was reached. Others pin down
 * who holds a subtree after it is inserted or moved, and what erasing does to order and iterators.
 */
#include "core/exception/IndexOutOfRangeException.h"
#include "core/exception/LogicErrorException.h"
#include "core/json/JsonArray.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <functional>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Json;

namespace {

// One member of every kind the getters tell apart.
const char* const sampleText = R"({"t":true,"f":false,"i":-1,"u":1,"big":4294967296,"neg64":-4294967296,
    "u64":18446744073709551615,"d":1.5,"onePointZero":1.0,"s":"text","o":{},"a":[],"n":null})";

// Catches the common base class, so it gives the message of any core exception but says nothing
// about its type. The marker text keeps "nothing thrown" apart from an empty message.
QString MessageOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CoreException& e) {
        return e.GetMessage();
    }
    return QStringLiteral("<nothing thrown>");
}

// True only for the given type or one derived from it. Other exceptions are swallowed and count as
// false, so the caller's EXPECT reports them.
template <typename Exception> bool Throws(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception&) {
        return true;
    } catch (...) {
    }
    return false;
}

class JsonValueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(document.ParseJsonString(QString::fromUtf8(sampleText)), ReturnCode::Success);
    }
    JsonObject Root() const { return document.GetJsonObject(); }

    JsonDocument document;
};

// One row of the getter table: accepted holds the keys of sampleText that the getter must read,
// and kind is the word its error message uses for the expected type.
struct GetterCase
{
    const char* getter;
    std::function<void(const JsonValueBase&)> call;
    QStringList accepted;
    const char* kind;
};

} // namespace

// Every getter against every kind of value: it accepts exactly what its predicate accepts and otherwise
// names the member's key in its own message.
TEST_F(JsonValueTest, GettersAcceptTheirKindAndNameTheKeyOtherwise)
{
    // Whether a number is accepted depends on its range and spelling. 1 fits all four integer
    // getters, 4294967296 is one more than 32 unsigned bits hold, and 18446744073709551615 fits
    // only unsigned 64 bits. 1.0 is a double because of its fraction, and integers are not
    // accepted by GetDouble. The null member appears in no row, so every getter must reject it.
    const std::vector<GetterCase> cases = {
        {"GetBool", [](const JsonValueBase& v) { v.GetBool(); }, {"t", "f"}, "bool"},
        {"GetInt", [](const JsonValueBase& v) { v.GetInt(); }, {"i", "u"}, "int"},
        {"GetUint", [](const JsonValueBase& v) { v.GetUint(); }, {"u"}, "unsigned int"},
        {"GetInt64", [](const JsonValueBase& v) { v.GetInt64(); }, {"i", "u", "big", "neg64"}, "int64"},
        {"GetUint64", [](const JsonValueBase& v) { v.GetUint64(); }, {"u", "big", "u64"}, "unsigned int64"},
        {"GetDouble", [](const JsonValueBase& v) { v.GetDouble(); }, {"d", "onePointZero"}, "double"},
        {"GetString", [](const JsonValueBase& v) { v.GetString(); }, {"s"}, "string"},
        {"GetJsonObject", [](const JsonValueBase& v) { v.GetJsonObject(); }, {"o"}, "object"},
        {"GetJsonArray", [](const JsonValueBase& v) { v.GetJsonArray(); }, {"a"}, "array"},
    };
    const JsonObject root = Root();
    for (const GetterCase& c : cases) {
        for (auto member = root.Begin(); member != root.End(); ++member) {
            const QString key = member->GetName().GetString();
            // Looked up again by key because a view taken from the iterator would carry no name,
            // and the message check below needs one.
            const JsonValueBase value = root.At(key);
            const QString message = MessageOf([&] { c.call(value); });
            if (c.accepted.contains(key)) {
                EXPECT_EQ(message, "<nothing thrown>") << c.getter << " on " << key.toStdString();
            } else {
                EXPECT_EQ(message, QStringLiteral("JSON value '%1' is not %2").arg(key, c.kind))
                    << c.getter << " on " << key.toStdString();
                // MessageOf accepts any core exception, so the type is checked separately.
                EXPECT_TRUE(Throws<LogicErrorException>([&] { c.call(value); }));
            }
        }
    }
}

TEST_F(JsonValueTest, GettersReturnTheStoredValues)
{
    const JsonObject root = Root();
    EXPECT_TRUE(root.At("t").GetBool());
    EXPECT_FALSE(root.At("f").GetBool());
    EXPECT_EQ(root.At("i").GetInt(), -1);
    EXPECT_EQ(root.At("neg64").GetInt64(), -4294967296LL);
    EXPECT_EQ(root.At("u64").GetUint64(), 18446744073709551615ULL);
    EXPECT_DOUBLE_EQ(root.At("d").GetDouble(), 1.5);
    EXPECT_EQ(root.At("s").GetString(), "text");
    // true and false have separate types although one getter reads both, while numbers of all
    // kinds share the type Number.
    EXPECT_EQ(root.At("n").GetType(), JsonValueType::Null);
    EXPECT_EQ(root.At("f").GetType(), JsonValueType::False);
    EXPECT_EQ(root.At("t").GetType(), JsonValueType::True);
    EXPECT_EQ(root.At("o").GetType(), JsonValueType::Object);
    EXPECT_EQ(root.At("a").GetType(), JsonValueType::Array);
    EXPECT_EQ(root.At("s").GetType(), JsonValueType::String);
    EXPECT_EQ(root.At("d").GetType(), JsonValueType::Number);
}

TEST(JsonValue, StringsAreUtf8AndEndAtTheFirstNul)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(QString::fromUtf8(R"(["Grüße € 😀","before\u0000after"])")),
              ReturnCode::Success);
    const JsonArray array = document.GetJsonArray();
    EXPECT_EQ(array.At(0).GetString(), QString::fromUtf8("Grüße € 😀"));
    EXPECT_EQ(array.At(1).GetString(), "before");
}

// Only a lookup by key names the view; every other way of reaching a value leaves the name empty.
TEST(JsonValue, OnlyKeyLookupsGiveTheViewAName)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(R"({"display":{"inner":1},"list":[{"x":1}]})"), ReturnCode::Success);
    const JsonObject root = document.GetJsonObject();
    // Initialised directly from the returned view, so the name survives. Copying an existing view,
    // as in the next line, drops it.
    const JsonValueBase display = root.At("display");
    const JsonValueBase copy(display);
    JsonValueBase assigned;
    // Assignment passes on the value but not the name, just like copy construction.
    assigned = display;
    // The bracket operator names the view as well, with the last key only and not the path
    // "display.inner".
    const JsonValueBase inner = display.GetJsonObject()["inner"];
    const JsonValueBase element = root.At("list").GetJsonArray().At(0);
    const JsonValueBase iterated = *root.At("list").GetJsonArray().begin();

    // Pointers, since copying a view into the table would itself drop its name.
    const std::vector<std::pair<const JsonValueBase*, QString>> cases = {
        {&display, "display"}, {&copy, ""},     {&assigned, ""}, {&inner, "inner"},
        {&element, ""},        {&iterated, ""}, {&root, ""},     {&document, ""},
    };
    for (const auto& [view, name] : cases) {
        // None of the viewed values is a string, so GetString throws for each of them and its
        // message reveals the name.
        EXPECT_EQ(MessageOf([&] { view->GetString(); }),
                  QStringLiteral("JSON value '%1' is not string").arg(name));
    }
}

TEST(JsonValue, LookupsPastTheEndThrowIndexOutOfRange)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(R"({"list":[1,2,3]})"), ReturnCode::Success);
    const JsonObject root = document.GetJsonObject();
    const JsonValueBase named = root.At("list");

    EXPECT_TRUE(Throws<IndexOutOfRangeException>([&] { root.At("k"); }));
    // A failed key lookup reports the key that was asked for, even though root itself has no name.
    EXPECT_EQ(MessageOf([&] { root.At("k"); }), "'k':Out of range look up");
    EXPECT_EQ(MessageOf([&] { root["k"]; }), "'k':Out of range look up");
    EXPECT_TRUE(Throws<IndexOutOfRangeException>([&] { named.GetJsonArray().At(3); }));
    // GetJsonArray returns a view without a name, hence the empty quotes. Indexing the named view
    // directly, as below, reports 'list'.
    EXPECT_EQ(MessageOf([&] { named.GetJsonArray().At(3); }), "'':out of range look up");
    EXPECT_EQ(MessageOf([&] { named.At(3u); }), "'list':out of range look up");
    // The array has three elements, so 2 is the last valid index and 3 the first to throw. The
    // unsigned literal selects the lookup by position.
    EXPECT_EQ(named.At(2u).GetInt(), 3);
}

TEST(JsonValue, ContainerOperationsOnTheWrongKindThrow)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(R"({"list":[1],"map":{}})"), ReturnCode::Success);
    const JsonValueBase list = document.At("list");
    JsonValueBase map = document.At("map");

    // Operations with a key name the key, the others the view.
    EXPECT_EQ(MessageOf([&] { list.HasMember("k"); }), "JSON value 'k' is not object");
    EXPECT_EQ(MessageOf([&] { list.FindMember("k"); }), "JSON value 'k' is not object");
    EXPECT_EQ(MessageOf([&] { list.At("k"); }), "JSON value 'k' is not object");
    EXPECT_EQ(MessageOf([&] { list.ObjectSize(); }), "JSON value 'list' is not object");
    EXPECT_EQ(MessageOf([&] { list.MemberBegin(); }), "JSON value 'list' is not object");
    EXPECT_EQ(MessageOf([&] { map.ArraySize(); }), "JSON value 'map' is not array");
    EXPECT_EQ(MessageOf([&] { map.PopBack(); }), "JSON value 'map' is not array");
    EXPECT_EQ(MessageOf([&] { map.At(0u); }), "JSON value 'map' is not array");
    // Clearing throws on the wrong kind as well and does not quietly do nothing.
    EXPECT_TRUE(Throws<LogicErrorException>([&] { map.ClearArray(); }));
}

TEST(JsonValue, DuplicateKeysFindAndEraseTheFirstOccurrence)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(R"({"k":1,"other":0,"k":2})"), ReturnCode::Success);
    JsonObject root = document.GetJsonObject();
    EXPECT_EQ(root.At("k").GetInt(), 1);
    // The iterator found by FindMember must stand on the same occurrence that At reads.
    EXPECT_EQ((*root.FindMember("k")).GetValue().GetInt(), 1);
    // Removes the member with value 1, which uncovers the second "k" with value 2. The next call
    // removes that one, and the third finds nothing and returns false.
    EXPECT_TRUE(root.EraseMember("k"));
    EXPECT_EQ(root.At("k").GetInt(), 2);
    EXPECT_TRUE(root.EraseMember("k"));
    EXPECT_FALSE(root.EraseMember("k"));
    EXPECT_FALSE(root.HasMember("k"));
    EXPECT_TRUE(root.FindMember("k") == root.End());
    EXPECT_EQ(root.Stringify(false), R"({"other":0})");
}

TEST(JsonValue, ErasingKeepsTheOrderOfTheRest)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(R"({"a":1,"b":2,"c":3,"d":4,"e":5,"list":[0,1,2,3,4,5]})"),
              ReturnCode::Success);
    JsonObject root = document.GetJsonObject();
    // Erasing returns an iterator to the member that followed the erased one, here "c" after "b".
    auto next = root.EraseMember(root.FindMember("b"));
    EXPECT_EQ(next->GetName().GetString(), "c");
    auto first = root.FindMember("c");
    auto last = first;
    ++last;
    ++last;
    // The end of the range is not erased: first is at "c" and last at "e", so "c" and "d" go and
    // the result points at "e".
    next = root.EraseMember(first, last);
    EXPECT_EQ(next->GetName().GetString(), "e");

    JsonArray list = root.At("list").GetJsonArray();
    // Removes the 0 and leaves 1,2,3,4,5, with the returned iterator at 1.
    auto element = list.EraseElement(list.Begin());
    EXPECT_EQ((*element).GetInt(), 1);
    auto from = list.Begin();
    ++from;
    auto to = from;
    ++to;
    ++to;
    // from stands on the 2 and to on the 4, so 2 and 3 are removed and 1,4,5 remain. PopBack then
    // drops the 5.
    element = list.EraseElement(from, to);
    EXPECT_EQ((*element).GetInt(), 4);
    list.PopBack();
    // list is a view into root, so its erasures must show in root's text.
    EXPECT_EQ(root.Stringify(false), R"({"a":1,"e":5,"list":[1,4]})");

    QStringList names;
    for (const JsonMemberWrapper& member : root) {
        names << member.GetName().GetString();
    }
    EXPECT_EQ(names, QStringList({"a", "e", "list"}));
    QList<int> values;
    for (const JsonValueBase& value : list) {
        values << value.GetInt();
    }
    EXPECT_EQ(values, QList<int>({1, 4}));

    list.ClearArray();
    // Popping from an empty array does nothing, whereas on a value that is not an array it throws.
    list.PopBack();
    EXPECT_TRUE(list.ArrayIsEmpty());
    root.ClearObject();
    EXPECT_TRUE(root.ObjectIsEmpty());
    EXPECT_EQ(root.ObjectSize(), 0u);
}

TEST(JsonValue, BuildsAndStringifiesCompactAndPretty)
{
    JsonObject root;
    root.InsertMember("name", QString::fromUtf8("Grüße"));
    JsonArray list;
    list.PushBack("x");
    JsonObject entry;
    entry.InsertMember("id", "1");
    // Appending takes the subtree over from entry, which is left as null. InsertMember does the
    // same with list and flags below.
    list.PushBack(entry);
    EXPECT_TRUE(entry.IsNull());
    root.InsertMember("list", list);
    EXPECT_TRUE(list.IsNull());
    EXPECT_FALSE(list.IsArray());
    JsonObject flags;
    flags.InsertMember("on", "yes");
    root.InsertMember("flags", flags);
    EXPECT_FALSE(flags.IsObject());

    // flags no longer holds the members, so the value has to be reached through root.
    root.At("flags").GetJsonObject().At("on").SetBool(true);
    // The insertions in this test take text or a subtree. A number is made by inserting a
    // placeholder text and then overwriting it with a setter.
    root.InsertMember("count", "0");
    root.At("count").SetUint64(18446744073709551615ULL);
    root.InsertMember("ratio", "0");
    root.At("ratio").SetDouble(0.25);

    EXPECT_EQ(root.Stringify(false), QString::fromUtf8(R"({"name":"Grüße","list":["x",{"id":"1"}],)"
                                                       R"("flags":{"on":true},"count":18446744073709551615,)"
                                                       R"("ratio":0.25})"));
    // Printing a subtree starts its indentation at zero, whatever its depth in root.
    EXPECT_EQ(root.At("list").Stringify(true),
              QStringLiteral("[\n    \"x\",\n    {\n        \"id\": \"1\"\n    }\n]"));
}

TEST(JsonValue, SettersOverwriteWhateverWasThere)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(R"({"v":"text"})"), ReturnCode::Success);
    // value refers to the member inside document, and every setter below replaces that member in
    // place, dropping an array or string it held before.
    JsonValueBase value = document.At("v");
    value.SetInt(-5);
    EXPECT_EQ(value.GetInt(), -5);
    value.SetArray();
    value.PushBack("a");
    EXPECT_EQ(value.ArraySize(), 1u);
    value.SetObject();
    EXPECT_TRUE(value.ObjectIsEmpty());
    QString text = "copied";
    value.SetString(text);
    // Changing the source text afterwards must not reach the tree, so SetString has to keep its
    // own copy.
    text = "changed";
    EXPECT_EQ(value.GetString(), "copied");
    value.SetNull();
    EXPECT_TRUE(value.IsNull());
    // Replaces the root itself, so the object that value referred to is gone and value is not used
    // afterwards.
    document.SetInt64(-4294967296LL);
    EXPECT_EQ(document.Stringify(false), "-4294967296");
}

TEST(JsonValue, AppendsToTheWrongKindChangeNothing)
{
    JsonObject object;
    JsonArray array;
    JsonObject source;
    source.InsertMember("kept", "1");

    // Appending to the wrong kind is ignored without an exception, unlike PopBack and the lookups,
    // which throw.
    object.PushBack("ignored");
    array.InsertMember("ignored", "x");
    array.InsertMember("ignored", source);
    // A rejected insertion must not take the subtree away: source keeps its member and would be
    // null had the insertion gone through.
    EXPECT_TRUE(source.IsObject());
    EXPECT_EQ(object.Stringify(false), "{}");
    EXPECT_EQ(array.Stringify(false), "[]");
    EXPECT_EQ(source.Stringify(false), R"({"kept":"1"})");
}

TEST(JsonValue, MovedFromTreesAreEmptyAndUsable)
{
    JsonArray array;
    array.PushBack("one");
    // Moving a whole container leaves the source as an empty array that can be filled again.
    // Inserting it into another tree would instead leave it null.
    JsonArray moved(std::move(array));
    EXPECT_EQ(moved.ArraySize(), 1u);
    EXPECT_TRUE(array.IsArray());
    EXPECT_EQ(array.ArraySize(), 0u);
    array.PushBack("again");
    EXPECT_EQ(array.Stringify(false), R"(["again"])");

    JsonObject object;
    object.InsertMember("a", "1");
    JsonObject target;
    target.InsertMember("old", "x");
    // The previous member "old" of the target is discarded and not merged with the new ones.
    target = std::move(object);
    EXPECT_EQ(target.Stringify(false), R"({"a":"1"})");
    EXPECT_TRUE(object.ObjectIsEmpty());
    object.InsertMember("b", "2");
    EXPECT_EQ(object.Stringify(false), R"({"b":"2"})");
}

TEST(JsonValue, ObjectViewsShareTheTree)
{
    JsonDocument document;
    ASSERT_EQ(document.ParseJsonString(R"({"o":{"a":[]}})"), ReturnCode::Success);
    // A chain of views into one tree: the insertion through view and the append through list must
    // both appear when document is printed.
    JsonObject view = document.At("o").GetJsonObject();
    view.InsertMember("b", "2");
    JsonArray list = view.At("a").GetJsonArray();
    JsonObject child;
    child.InsertMember("c", "3");
    list.PushBack(child);
    // Built from a view that sees both "a" and the newly added "b", so the copy must count two
    // members.
    const JsonObject copy(view);
    EXPECT_EQ(copy.ObjectSize(), 2u);
    EXPECT_EQ(document.Stringify(false), R"({"o":{"a":[{"c":"3"}],"b":"2"}})");
}

TEST(JsonValue, AnEmptyViewFailsCleanly)
{
    // A default view refers to no value at all, which is different from a JSON null: IsNull is
    // false and the text is empty instead of "null".
    const JsonValueBase empty;
    EXPECT_FALSE(empty.IsNull());
    // The getters report an ordinary type error with an empty name and do not fail in some other
    // way.
    EXPECT_EQ(MessageOf([&] { empty.GetInt(); }), "JSON value '' is not int");
    EXPECT_EQ(MessageOf([&] { empty.ArraySize(); }), "JSON value '' is not array");
    EXPECT_EQ(empty.Stringify(false), "");
}

TEST(JsonValue, KeysCompareAsUtf8WhateverTheirLength)
{
    const QString longAscii(100, QLatin1Char('k'));
    // 71 characters that take 72 bytes in UTF-8, since "é" needs two. A key length counted in
    // characters would cut this name short.
    const QString longAccented = QString(70, QLatin1Char('k')) + QString::fromUtf8("é");
    const QStringList keys = {"plain", QString::fromUtf8("grüße"), longAscii, longAccented, ""};
    JsonObject object;
    for (const QString& key : keys) {
        object.InsertMember(key, key.toUpper());
    }
    JsonDocument reread;
    // Goes through text and back, so keys stored by InsertMember and keys stored by the parser
    // have to match the same lookups.
    ASSERT_EQ(reread.ParseJsonString(object.Stringify(false)), ReturnCode::Success);
    for (const QString& key : keys) {
        EXPECT_TRUE(reread.HasMember(key)) << key.toStdString();
        EXPECT_EQ(reread.At(key).GetString(), key.toUpper());
    }
    EXPECT_FALSE(reread.HasMember(QString::fromUtf8("grusse")));
    // One letter more than the stored key of 100, so a lookup that accepted a common beginning
    // would wrongly find it.
    EXPECT_FALSE(reread.HasMember(longAscii + "k"));
}
