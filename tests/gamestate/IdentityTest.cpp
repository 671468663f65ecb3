// Identities: random GUID texts, the nil identity, text equality and hashing.
#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

#include "foundation/mtools/BinaryReader.h"
#include "foundation/mtools/BinaryWriter.h"
#include "gamestate/Identity.h"
#include "platform/services/Random.h"
#include "support/TempFolder.h"

namespace town {
namespace {

// Upper-case digits fail on purpose: identity text is compared by case, so generated GUIDs have to
// keep to lower case.
bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

TEST(IdentityTest, NewIdentitiesAreVersion4Guids) {
    // The fixed seed makes every run draw the same 200 texts, so the uniqueness check below cannot
    // fail by chance.
    platform::Random::Shared().Seed(123);
    std::unordered_set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string text = Identity().Describe();
        ASSERT_EQ(text.size(), 36u);
        for (size_t p = 0; p < text.size(); ++p) {
            if (p == 8 || p == 13 || p == 18 || p == 23)
                EXPECT_EQ(text[p], '-') << text;
            else
                EXPECT_TRUE(IsLowerHex(text[p])) << text;
        }
        // Position 14 opens the third group and holds the version digit. Position 19 opens the
        // fourth, where the two top bits are 10, which leaves 8, 9, a or b.
        EXPECT_EQ(text[14], '4') << text;
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);

    // The shared source decides the text, so a seed repeats it.
    platform::Random::Shared().Seed(5);
    std::string first = Identity().Describe();
    platform::Random::Shared().Seed(5);
    EXPECT_EQ(Identity().Describe(), first);
}

TEST(IdentityTest, NullIdentitiesAreEqualObjects) {
    Identity a = Identity::Null();
    Identity b = Identity::Null();
    // Two separate objects, so the equality that follows cannot come from comparing addresses.
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_EQ(a.Describe(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(a.ToString(), "Identity(guid=00000000-0000-0000-0000-000000000000)");
}

TEST(IdentityTest, EqualityAndHashGoByText) {
    // One identity comes from a literal and one from a std::string; both must end up with the same
    // text and hash.
    Identity a("start_house");
    Identity b(std::string("start_house"));
    Identity upper("Start_House");
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_FALSE(a == upper);
    // The cast picks the pointer overload; a null pointer compares unequal instead of being
    // dereferenced.
    EXPECT_FALSE(a.Equals(static_cast<const Identity*>(nullptr)));
    EXPECT_EQ(a.Describe(), "start_house");

    // One functor does both jobs for a hash table: with one argument it hashes, with two it
    // compares.
    Identity::Equality eq;
    EXPECT_TRUE(eq(a, b));
    EXPECT_EQ(eq(a), eq(b));
    std::unordered_map<Identity, int, Identity::Equality, Identity::Equality> table;
    table[a] = 1;
    // This finds the entry made for a and replaces 1 with 2, so only the differently cased key
    // adds a second entry.
    table[b] = 2;
    table[upper] = 3;
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at(Identity("start_house")), 2);
    EXPECT_EQ(std::hash<Identity>{}(a), a.GetHashCode());
}

TEST(IdentityTest, AnIdentityWithoutTextEqualsOnlyItsKind) {
    // An empty optional means no text at all. Describe gives "" for it, yet it stays different
    // from an identity whose text is "".
    Identity none(std::optional<std::string>{});
    Identity empty("");
    EXPECT_FALSE(none.HasText());
    EXPECT_EQ(none.Describe(), "");
    EXPECT_FALSE(none == empty);
    EXPECT_TRUE(none == Identity(std::optional<std::string>{}));
}

class IdentityBinaryTest : public test::TempFolderTest {};

TEST_F(IdentityBinaryTest, BinaryFormRoundTrips) {
    // The five cases are a random text, the nil text, mixed case, empty text and no text.
    const Identity ids[] = {Identity(), Identity::Null(), Identity("Ab"), Identity(""),
                            Identity(std::optional<std::string>{})};
    BinaryWriter writer;
    // The records go into one buffer back to back, so the loop below has to read them in the same
    // order.
    for (const Identity& id : ids) id.Serialize(writer);
    const auto& bytes = writer.GetBytes();
    // The reader is given the name without the resource folder or the ".bytes" ending, so the file
    // has to lie at this exact path.
    temp_.Write("content/Resources/data/ids.bytes", std::string(bytes.begin(), bytes.end()));
    BinaryReader reader("data/ids");
    for (const Identity& id : ids) {
        Identity read(reader);
        EXPECT_EQ(read, id) << id.Describe();
        // The last two identities both describe as "", so this checks directly that missing text
        // did not come back as empty text.
        EXPECT_EQ(read.HasText(), id.HasText()) << id.Describe();
        EXPECT_EQ(read.ToString(), "Identity(guid=" + id.Describe() + ")");
    }
    EXPECT_FALSE(Identity("Ab") == Identity("ab"));
}

}  // namespace
}  // namespace town
