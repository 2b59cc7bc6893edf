#include "installer/packages/UnifiedObjectsPool.h"
#include "core/exception/CoreException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProductGraphFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace BramoInstaller;
using InstallClient::Index;
using InstallClient::UnifiedObjectsPool;
using TestSupport::LogCapture;

namespace {

// A pooled object whose key comes from itself, as a product's or a package's comes from its manifest.
struct Entry
{
    // Pool tests pass these arguments to Add, which builds the Entry from them. Inside the
    // initializers the names mean the parameters, so the moves take from those and not from the
    // members.
    Entry(Index index, QString payload, bool failing = false)
        : index(std::move(index)), payload(std::move(payload)), failing(failing)
    {
        // Only this constructor counts up, while the destructor always counts down. An implicit
        // copy would therefore unbalance the counter.
        ++alive;
    }
    ~Entry() { --alive; }
    Index GetIndex() const
    {
        // Imitates an object whose key cannot be read: it is fully constructed, and fails only
        // when asked for its index.
        if (failing) {
            throw Core::CoreException("no manifest");
        }
        return index;
    }

    Index index;
    QString payload;
    bool failing;
    static int alive;
};
// Shared by all entries of the test program, so a test that reads it relies on earlier pools
// having been destroyed.
int Entry::alive = 0;

Index Key(const QString& id, const QString& version, const QString& language = {})
{
    return Index{id, Core::Version(version), language};
}

// The inner scope ends the pool's life before the last check, which expects the count to be back
// at 0.
TEST(UnifiedObjectsPool, TheFirstObjectUnderAKeyStaysAndLaterCandidatesAreDropped)
{
    {
        UnifiedObjectsPool<Entry> pool;
        LogCapture log;
        Entry* first = pool.Add(Key("product", "1.0", "en-us"), "first");
        EXPECT_TRUE(
            log.Contains("No existing object in pool. Adding new with object id: 'product,v=1.0,l=en-us'"));
        // The second entry has to exist before it can give its key. It is then destroyed, so the
        // count stays at 1 and the payload remains "first".
        Entry* again = pool.Add(Key("product", "1.0", "en-us"), "second");
        EXPECT_EQ(again, first);
        EXPECT_EQ(again->payload, "first");
        EXPECT_EQ(pool.GetCount(), 1);
        EXPECT_EQ(Entry::alive, 1);

        // A candidate that cannot name itself changes nothing.
        EXPECT_THROW(pool.Add(Key("broken", "1.0"), "x", true), Core::CoreException);
        EXPECT_EQ(pool.GetCount(), 1);
        EXPECT_EQ(Entry::alive, 1);
        EXPECT_EQ(pool.Find("broken", Core::Version("1.0"), ""), nullptr);

        // Language is part of the key: the same id and version without one is a new object, not a
        // duplicate.
        EXPECT_EQ(pool.Add(Key("product", "1.0"), "no language")->payload, "no language");
        EXPECT_EQ(pool.GetCount(), 2);
    }
    EXPECT_EQ(Entry::alive, 0);
}

TEST(UnifiedObjectsPool, FindMatchesEveryPartExactly)
{
    UnifiedObjectsPool<Entry> pool;
    pool.Add(Key("tool", "1.0"), "neutral");
    pool.Add(Key("tool", "1.0", "en-us"), "english");
    const struct
    {
        QString id;
        QString version;
        QString language;
        QString expected;
    } cases[] = {
        {"tool", "1.0", "", "neutral"}, {"tool", "1.0", "en-us", "english"}, {"tool", "1.0", "EN-US", ""},
        {"Tool", "1.0", "", ""},        {"tool", "1.0.0.0", "", "neutral"},  {"tool", "1.1", "", ""},
    };
    for (const auto& c : cases) {
        const Entry* found = pool.Find(c.id, Core::Version(c.version), c.language);
        EXPECT_EQ(found ? found->payload : QString(), c.expected)
            << c.id.toStdString() << " " << c.version.toStdString() << " " << c.language.toStdString();
    }
    // Starts after the table above, so the exact list holds the messages of a single search.
    LogCapture log;
    pool.Find("tool", Core::Version("1.0"), "en-us");
    EXPECT_EQ(log.Messages(),
              (QStringList{"Search object in pool: tool,v=1.0,l=en-us.", "Search for id 'tool'.",
                           "Search for version '1.0'.", "Search for language 'en-us'.", "Object found."}));
}

TEST(UnifiedObjectsPool, TheLatestIsTheGreatestVersionInTheRangeUnderItsFirstLanguage)
{
    UnifiedObjectsPool<Entry> pool;
    // Added out of order, so that neither the first nor the last insertion gives the right answer
    // for [1.0,2.0], which is 2.0.
    for (const char* version : {"3.0", "1.0", "2.0"}) {
        pool.Add(Key("tool", version), QStringLiteral("tool %1").arg(version));
    }
    // For equal versions the first language in sort order wins: "de" precedes "fr", although
    // French was added first.
    pool.Add(Key("lang", "1.0", "fr"), "french");
    pool.Add(Key("lang", "1.0", "de"), "german");
    const struct
    {
        QString id;
        QString range;
        QString expected;
        QString lastLine;
    } cases[] = {
        {"tool", "[1.0,2.0]", "tool 2.0",
         "Version '2.0' of 'tool' is the latest found that satisfies the range "},
        {"tool", "[1.0,3.0)", "tool 2.0", ""},
        {"tool", "[0,)", "tool 3.0", ""},
        {"tool", "[4.0,5.0]", "", "No unified package with ID 'tool' found that satisfies range "},
        {"none", "[1.0,2.0]", "", "No unified package with ID 'none' found."},
        {"lang", "[1.0]", "german", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString() + " " + c.range.toStdString());
        LogCapture log;
        const Entry* latest = pool.GetLatest(c.id, Core::VersionRange(c.range));
        EXPECT_EQ(latest ? latest->payload : QString(), c.expected);
        if (!c.lastLine.isEmpty()) {
            EXPECT_TRUE(log.Messages().last().startsWith(c.lastLine)) << log.Messages().last().toStdString();
        }
        if (c.id == "tool") {
            // All three versions are logged for each range, even for [4.0,5.0], which none of them
            // satisfies.
            EXPECT_EQ(log.Messages().filter(QRegularExpression("^Found version '")).size(), 3);
        }
    }
}

// "B" precedes "a" because its code unit is smaller, 10.0 follows 2.0 because versions compare as
// numbers, and an empty language comes before any other.
TEST(UnifiedObjectsPool, WalksGoByIdThenVersionThenLanguageComparingCodeUnits)
{
    UnifiedObjectsPool<Entry> pool;
    for (const Index& index : {Key("b", "1.0"), Key("B", "1.0"), Key("a", "2.0"), Key("a", "10.0"),
                               Key("a", "2.0", "en-us"), Key("a", "2.0", "de")}) {
        pool.Add(index, index.ObjectId());
    }
    QStringList order;
    pool.ForEach([&order](Entry* entry) { order.append(entry->payload); });
    EXPECT_EQ(order,
              (QStringList{"B,v=1.0", "a,v=2.0", "a,v=2.0,l=de", "a,v=2.0,l=en-us", "a,v=10.0", "b,v=1.0"}));

    order.clear();
    // The upper bound is exclusive and 10.0 lies beyond it, so only the three entries of version
    // 2.0 are visited.
    pool.ForEachInRange("a", Core::VersionRange("[2.0,3.0)"),
                        [&order](Entry* entry) { order.append(entry->payload); });
    EXPECT_EQ(order, (QStringList{"a,v=2.0", "a,v=2.0,l=de", "a,v=2.0,l=en-us"}));
}

// The second call differs in its members yet returns the first node, and the single creation
// message shows that no second node was constructed.
TEST(UnifiedObjectsPool, AComponentNodeIsBuiltOnlyForAFreeKey)
{
    TestSupport::ProductGraphFixture product;
    LogCapture log;
    InstallClient::ComponentNode* first = product.Add("tool", "1.0");
    InstallClient::ComponentNode* again = product.Add("tool", "1.0", R"("visible":true)");
    EXPECT_EQ(again, first);
    EXPECT_EQ(product.pool.GetCount(), 1);
    EXPECT_EQ(log.Messages().filter("Creating component data").size(), 1);
}

} // namespace
