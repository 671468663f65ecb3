/*
 * Checks the read-only and read-write indexers over a DictPtr. One template runs the same reads on
 * both, and a second test shows that writes go into the dictionary the creator passed in, not into
 * a copy.
 */
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/ReadOnlyIndexer.h"
#include "foundation/ReadWriteIndexer.h"

namespace town {
namespace {

DictPtr Properties() { return Json::Parse(R"({"a":1,"n":null})").AsDictionary(); }

// Both indexers read alike.
template <class Indexer>
void ExpectReads(const Indexer& indexer) {
    EXPECT_EQ(indexer.Item("a"), Value(int64_t{1}));
    EXPECT_THROW(indexer.Item("missing"), KeyNotFoundException);
    EXPECT_TRUE(indexer.ContainsKey("n"));
    EXPECT_FALSE(indexer.ContainsKey("missing"));
    // A leftover value, set again before each lookup, so a TryGetValue that returns false without
    // clearing its output would be noticed.
    Value value = "stale";
    EXPECT_TRUE(indexer.TryGetValue("a", value));
    EXPECT_EQ(value, Value(int64_t{1}));
    // Present but null: false, and the value is null.
    value = "stale";
    // A null entry counts as present for ContainsKey but not for TryGetValue, so the two cannot
    // stand in for each other.
    EXPECT_FALSE(indexer.TryGetValue("n", value));
    EXPECT_TRUE(value.IsNull());
    value = "stale";
    EXPECT_FALSE(indexer.TryGetValue("missing", value));
    EXPECT_TRUE(value.IsNull());
}

TEST(IndexerTest, Reads) {
    ExpectReads(ReadOnlyIndexer(Properties()));
    ExpectReads(ReadWriteIndexer(Properties()));
}

TEST(IndexerTest, WritesChangeTheCreatorsDictionary) {
    DictPtr properties = Properties();
    ReadWriteIndexer indexer(properties);
    // A second indexer on the same dictionary must see what the first one writes.
    ReadOnlyIndexer view(properties);
    indexer.SetItem("a", "changed");
    indexer.SetItem("b", 2);
    EXPECT_EQ(properties->Get("a"), Value("changed"));
    EXPECT_EQ(view.Item("b"), Value(2));
    indexer.Remove("b");
    EXPECT_FALSE(properties->ContainsKey("b"));
    try {
        // Removing an absent name is an error that names the key, not a silent no-op.
        indexer.Remove("b");
        FAIL() << "removed an absent name";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "No key: b");
    }
}

}  // namespace
}  // namespace town
