/*
 * Checks that JsonMembers, which matches an object's members against a JsonKeys table, gives the
 * same answers and the same errors as looking up each key on the object. A key is addressed by its
 * position in the table, so index 0 means the first name listed, whatever the order in the JSON
 * text. The tests compare both ways of looking up, then pin some results to fixed values so that a
 * mistake common to both would show.
 */
#include "core/json/JsonMembers.h"
#include "core/exception/IndexOutOfRangeException.h"
#include "core/exception/LogicErrorException.h"
#include "core/json/JsonDocument.h"
#include "core/json/JsonObject.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>
#include <vector>

using namespace BramoInstaller::Core;
using namespace BramoInstaller::Core::Json;

namespace {

// The returned object is a view into the tree that document holds, so the caller passes in the
// document and keeps it alive. A failed parse is recorded with EXPECT because ASSERT can only be
// used in functions returning void.
JsonObject Parse(JsonDocument& document, const char* text)
{
    EXPECT_EQ(document.ParseJsonString(QString::fromUtf8(text)), ReturnCode::Success);
    return document.GetJsonObject();
}

// Returns the message of the expected exception type, or an empty string when nothing is thrown.
// An exception of another type passes through and fails the test.
template <typename E> QString FailureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const E& e) {
        return e.GetMessage();
    }
    return QString();
}

} // namespace

// One pass finds what HasMember and At find: the first member of a name, exact bytes, nothing else.
TEST(JsonMembersTest, FindsWhatTheLookUpByKeyFinds)
{
    JsonDocument document;
    const JsonObject object =
        Parse(document, R"({"b":"two","a":1,"a":3,"unknown":4,"A":5,"a\u0000x":6,"ab":7,"":8,"b ":9})");
    // The table mixes names that are present, absent and empty. The object holds near misses for
    // them: another case, a trailing space, and a name with a NUL after the "a" that must not be
    // taken for "a".
    static const JsonKeys keys{"a", "b", "c", "ab", ""};
    const JsonMembers members(object, keys);
    for (int key = 0; key < keys.Size(); ++key) {
        const QString name = keys.Name(key);
        // Stops the test on a disagreement, so At below is not called for a key that only one side
        // finds.
        ASSERT_EQ(members.Has(key), object.HasMember(name)) << name.toStdString();
        if (members.Has(key)) {
            EXPECT_EQ(members.At(key).Stringify(false), object.At(name).Stringify(false));
        }
    }
    // The object has "a" twice, with 1 and then 3, and index 0 must give the first. Index 2 is
    // "c", which does not occur.
    EXPECT_EQ(members.At(0).GetInt(), 1);
    EXPECT_FALSE(members.Has(2));
}

TEST(JsonMembersTest, ErrorsNameTheKeyAsTheLookUpByKeyDoes)
{
    JsonDocument document;
    const JsonObject object = Parse(document, R"({"flag":"yes"})");
    static const JsonKeys keys{"flag", "missing"};
    const JsonMembers members(object, keys);
    EXPECT_EQ(FailureOf<LogicErrorException>([&] { members.At(0).GetBool(); }),
              FailureOf<LogicErrorException>([&] { object.At("flag").GetBool(); }));
    // Fixes the wording itself, since two empty strings would also have compared equal above.
    EXPECT_EQ(FailureOf<LogicErrorException>([&] { members.At(0).GetBool(); }),
              QStringLiteral("JSON value 'flag' is not bool"));
    EXPECT_EQ(FailureOf<IndexOutOfRangeException>([&] { members.At(1); }),
              FailureOf<IndexOutOfRangeException>([&] { object.At("missing"); }));

    JsonDocument list;
    ASSERT_EQ(list.ParseJsonString("[1]"), ReturnCode::Success);
    // The constructor already throws for a value that is not an object. Its message must match a
    // lookup of "flag", the first key in the table.
    EXPECT_EQ(FailureOf<LogicErrorException>([&] { const JsonMembers ofList(list, keys); }),
              FailureOf<LogicErrorException>([&] { list.HasMember("flag"); }));
}

// Names that share length, first, middle and last letters, as many as a table may hold: every key still
// finds its own member and no other name is taken for a key.
TEST(JsonMembersTest, ATableOfManyAlikeKeysTellsThemApart)
{
    std::vector<std::string> names;
    for (int i = 0; i < JsonKeys::maximumKeys; ++i) {
        // Index 0 gives "kaak", 27 gives "kbbk" and 63 gives "klck", so only the two middle
        // letters differ.
        names.push_back("k" + std::string(1, char('a' + i % 26)) + std::string(1, char('a' + i / 26)) + "k");
    }
    // The list is written out up to index 63, so it has to be adjusted together with
    // JsonKeys::maximumKeys.
    const JsonKeys keys{
        names[0].c_str(),  names[1].c_str(),  names[2].c_str(),  names[3].c_str(),  names[4].c_str(),
        names[5].c_str(),  names[6].c_str(),  names[7].c_str(),  names[8].c_str(),  names[9].c_str(),
        names[10].c_str(), names[11].c_str(), names[12].c_str(), names[13].c_str(), names[14].c_str(),
        names[15].c_str(), names[16].c_str(), names[17].c_str(), names[18].c_str(), names[19].c_str(),
        names[20].c_str(), names[21].c_str(), names[22].c_str(), names[23].c_str(), names[24].c_str(),
        names[25].c_str(), names[26].c_str(), names[27].c_str(), names[28].c_str(), names[29].c_str(),
        names[30].c_str(), names[31].c_str(), names[32].c_str(), names[33].c_str(), names[34].c_str(),
        names[35].c_str(), names[36].c_str(), names[37].c_str(), names[38].c_str(), names[39].c_str(),
        names[40].c_str(), names[41].c_str(), names[42].c_str(), names[43].c_str(), names[44].c_str(),
        names[45].c_str(), names[46].c_str(), names[47].c_str(), names[48].c_str(), names[49].c_str(),
        names[50].c_str(), names[51].c_str(), names[52].c_str(), names[53].c_str(), names[54].c_str(),
        names[55].c_str(), names[56].c_str(), names[57].c_str(), names[58].c_str(), names[59].c_str(),
        names[60].c_str(), names[61].c_str(), names[62].c_str(), names[63].c_str()};
    JsonObject object;
    // Only the even positions become members, each with its own index as text, so a value found
    // under the wrong key is noticed.
    for (size_t i = 0; i < names.size(); i += 2) {
        object.InsertMember(QString::fromStdString(names[i]), QString::number(i));
    }
    // Has the same shape as the keys but is not one of them: the third letter of a key goes no
    // further than "c".
    object.InsertMember("kzzk", "not a key");
    const JsonMembers members(object, keys);
    for (int key = 0; key < keys.Size(); ++key) {
        ASSERT_EQ(members.Has(key), key % 2 == 0) << names[size_t(key)];
        if (key % 2 == 0) {
            EXPECT_EQ(members.At(key).GetString(), QString::number(key));
        }
        // Find searches the table and not the object, so the odd keys are found too. The length is
        // passed in separately.
        EXPECT_EQ(keys.Find(names[size_t(key)].c_str(), unsigned(names[size_t(key)].size())), key);
    }
    EXPECT_EQ(keys.Find("kzzk", 4), -1);
}
