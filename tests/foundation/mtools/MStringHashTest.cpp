/*
 * Checks MStringHash, which stores values under an integer hash of the key and not under the key
 * itself. Two texts with the same hash are therefore one key for adding, setting, finding and
 * removing. The tests use the default soft hash and a length-based one whose collisions are easy
 * to predict, and follow indices through removals to see that hashes and values move together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/mtools/MStringHash.h"

namespace town {
namespace {

struct Item {
    std::string name;
};

std::shared_ptr<Item> Make(const char* name) { return std::make_shared<Item>(Item{name}); }

TEST(MStringHashTest, SoftHashIsLengthPlusUtf16Units) {
    // The length 2 plus the units 97 and 98 makes 197. A sum ignores order, so "ba" gives the same
    // hash.
    EXPECT_EQ(MStringHash<std::string>::_SoftHash("ab"), 197);
    EXPECT_EQ(MStringHash<std::string>::_SoftHash(""), 0);
    // U+00E9 is one code unit (0xE9) of two UTF-8 bytes; U+1F600 is two surrogates.
    EXPECT_EQ(MStringHash<std::string>::_SoftHash("\xC3\xA9"), 1 + 0xE9);
    EXPECT_EQ(MStringHash<std::string>::_SoftHash("\xF0\x9F\x98\x80"), 2 + 0xD83D + 0xDE00);
}

TEST(MStringHashTest, KeysWithTheSameHashAreOneKey) {
    MStringHash<Item> hash;
    auto first = Make("first");
    auto second = Make("second");
    hash.addObjectWithKey(first, "ab");
    // Finds the entry made for "ab" and replaces its value; no second entry appears.
    hash.setObjectWithKey(second, "ba");  // 197 as well
    EXPECT_EQ(hash.objectWithKey("ab"), second);
    EXPECT_EQ(hash.indexOfObjectWithKey("ab"), 0);
    // The integer overload takes the hash itself, here the 197 that both texts share.
    EXPECT_EQ(hash.indexOfObjectWithKey(197), 0);
    hash.removeObjectWithKey("ba");
    EXPECT_EQ(hash.objectWithKey("ab"), nullptr);
    EXPECT_EQ(hash.indexOfObjectWithKey("ab"), -1);
}

TEST(MStringHashTest, NullObjectIsNotStored) {
    MStringHash<Item> hash;
    hash.addObjectWithKey(nullptr, "a");
    EXPECT_EQ(hash.indexOfObjectWithKey("a"), -1);
    auto kept = Make("kept");
    hash.addObjectWithKey(kept, "a");
    hash.addObjectWithKey(nullptr, "a");  // does not blank the stored value
    EXPECT_EQ(hash.objectWithKey("a"), kept);
}

TEST(MStringHashTest, RemovalKeepsHashesAndValuesAligned) {
    // Hashing by length makes all keys of equal length the same key: "x" stands for "a", "yy" for
    // "bb" and "zzz" for "ccc".
    MStringHash<Item> hash([](std::string_view key) { return int32_t(key.size()); }, 1);
    hash.addObjectWithKey(Make("one"), "a");
    hash.addObjectWithKey(Make("two"), "bb");
    hash.addObjectWithKey(Make("three"), "ccc");
    hash.removeObjectWithKey("x");  // same hash as "a"
    // Removing index 0 moves the last entry, hash 3, into its place. The two lookups by text below
    // show that the values moved the same way.
    EXPECT_EQ(hash.indexOfObjectWithKey(3), 0);
    EXPECT_EQ(hash.objectWithKey("zzz")->name, "three");
    EXPECT_EQ(hash.objectWithKey("yy")->name, "two");
    hash.clear();
    EXPECT_EQ(hash.objectWithKey("yy"), nullptr);
}

TEST(MStringHashTest, MissingHashFunctionFallsBackToTheSoftHash) {
    MStringHash<Item> hash(nullptr, 0);
    // Setting a null function later must also leave the soft hash in use, since the add below
    // needs one to call.
    hash.setHashArray(nullptr, -1);
    hash.addObjectWithKey(Make("v"), "ab");
    EXPECT_EQ(hash.indexOfObjectWithKey(197), 0);
}

}  // namespace
}  // namespace town
