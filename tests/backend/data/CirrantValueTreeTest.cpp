// The tree built straight from a game state writes the very text that the tree read from the
// state's own JSON text writes: the server gets the same bytes either way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValueTree.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/Value.h"
#include "platform/services/FileSystem.h"

namespace town::test {
namespace {

// The text sent from the tree read back from the state's JSON text; "<none>" for no tree.
std::string ThroughText(const DictPtr& state) {
    // The text stays in a named local because the reader below gets only a view of it.
    const std::string text = Json::Write(Value(state));
    auto read = CirrantJSON::jsonDecode(std::optional<std::string_view>(text), nullptr);
    return read ? CirrantJSON::Write(*read) : "<none>";
}

std::string Direct(const DictPtr& state) {
    auto built = CirrantValueTree::FromDictionary(*state);
    return built ? CirrantJSON::Write(*built) : "<none>";
}

// Both paths start from a dictionary, so a lone value is put under one key.
DictPtr One(const Value& value) {
    DictPtr state = Dictionary::Create();
    state->Set("v", value);
    return state;
}

// A list nested inside the state to that many levels in all, the state counted.
DictPtr Nested(int levels) {
    // The innermost list and the state already make two levels, so the loop starts at 2. For 5
    // levels it wraps three times: four lists and the state. Fewer than 2 levels cannot be made.
    Value inner{List::Create()};
    for (int i = 2; i < levels; ++i) {
        ListPtr outer = List::Create();
        outer->Add(inner);
        inner = Value(outer);
    }
    return One(inner);
}

// The rows sit where number and text formats tend to part: both sides of the int64 limit, floats
// beside doubles, non-finite numbers, control characters and malformed UTF-8. No expected text is
// written down; the two paths are only held to each other.
TEST(CirrantValueTreeTest, EachKindOfValueIsSentAsItsTextWouldBe) {
    const struct {
        const char* name;
        Value value;
    } cases[] = {
        {"null", Value()},
        {"true", Value(true)},
        {"negative int", Value(int32_t{-7})},
        {"largest uint32", Value(std::numeric_limits<uint32_t>::max())},
        {"smallest int64", Value(std::numeric_limits<int64_t>::min())},
        {"uint64 within int64", Value(uint64_t{1577836800})},
        {"uint64 past int64", Value(std::numeric_limits<uint64_t>::max())},
        {"uint64 just past int64", Value(uint64_t{9223372036854775809u})},
        {"whole double", Value(3.0)},
        {"negative zero", Value(-0.0)},
        {"short decimal", Value(200.25)},
        {"long fraction", Value(0.1 + 0.2)},
        {"whole double of 16 digits", Value(1234567890123456.0)},
        {"double past int64", Value(1e20)},
        {"tiny double", Value(1e-300)},
        {"infinity", Value(std::numeric_limits<double>::infinity())},
        {"nan", Value(std::nan(""))},
        {"float tenth", Value(0.1f)},
        {"whole float", Value(40.0f)},
        {"float infinity", Value(-std::numeric_limits<float>::infinity())},
        {"empty text", Value(std::string())},
        {"escapes", Value(std::string("a\"b\\c/d\n\t\x01"))},
        {"nul", Value(std::string("a\0b", 3))},
        {"utf-8", Value(std::string("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8F\xA0"))},
        {"broken utf-8", Value(std::string("a\xC3(b\xFF\xED\xA0\x80z"))},
        {"empty list", Value(List::Create())},
        {"empty dictionary", Value(Dictionary::Create())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DictPtr state = One(c.value);
        EXPECT_EQ(Direct(state), ThroughText(state));
    }
}

// The limit itself must still give a tree and one level more must not, so an off-by-one in either
// path shows.
TEST(CirrantValueTreeTest, NestingPastTheReadersLimitGivesNoTreeAsTheTextDoes) {
    for (int levels : {CirrantJSON::kMaxDepth, CirrantJSON::kMaxDepth + 1}) {
        SCOPED_TRACE(levels);
        const DictPtr state = Nested(levels);
        EXPECT_EQ(Direct(state), ThroughText(state));
        EXPECT_EQ(Direct(state) == "<none>", levels > CirrantJSON::kMaxDepth);
    }
}

TEST(CirrantValueTreeTest, ASavedTownIsSentByteForByte) {
    const std::optional<std::string> text = platform::FileSystem::ReadAllText(
        std::string(TOWN_SOURCE_DIR) + "/tests/gamestate/fixtures/load/town.json");
    // The text is dereferenced next, so a fixture that cannot be read has to end the test here.
    ASSERT_TRUE(text);
    // The top level of the fixture must be a JSON object, since Direct needs a dictionary to
    // dereference.
    const DictPtr state = Json::Parse(*text).AsDictionary();
    EXPECT_EQ(Direct(state), ThroughText(state));
}

}  // namespace
}  // namespace town::test
