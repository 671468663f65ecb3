#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantNodeArena.h"
#include "backend/data/CirrantValue.h"

namespace town {
namespace {

// A node kept from a read outlives the dictionary, the reader and every other node of its block.
TEST(CirrantNodeArenaTest, AKeptNodeOutlivesItsRead) {
    std::shared_ptr<CirrantValue> kept;
    {
        std::string text = "{\"list\":[";
        for (int i = 0; i < 5000; ++i) text += "\"text number " + std::to_string(i) + "\",";
        text += "1],\"kept\":\"a text long enough to live on the heap\"}";
        auto dict = CirrantJSON::jsonDecode(text, nullptr);
        ASSERT_TRUE(dict);
        kept = dict->cirrantValue("kept");
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->StringVal(), "a text long enough to live on the heap");
}

// Nodes of one read are released from several threads at once; each block is freed once.
// The test asserts nothing itself: a block freed twice or while a node still lies in it is
// caught by AddressSanitizer (the scripts/test build), and a release not ordered with the
// other threads' releases by ThreadSanitizer (TOWN_TSAN=1 scripts/test).
TEST(CirrantNodeArenaTest, NodesReleaseFromManyThreads) {
    std::string text = "{\"list\":[";
    for (int i = 0; i < 20000; ++i) text += std::to_string(i) + ",";
    text += "0]}";
    auto dict = CirrantJSON::jsonDecode(text, nullptr);
    ASSERT_TRUE(dict);
    auto list = std::dynamic_pointer_cast<CirrantArray<>>(dict->objectWithKey("list"));
    ASSERT_TRUE(list);
    std::array<std::vector<std::shared_ptr<CirrantObjectBase>>, 4> shares;
    for (int32_t i = 0; i < list->count(); ++i)
        shares[static_cast<size_t>(i) % shares.size()].push_back(list->objectAtIndex(i));
    dict.reset();
    list.reset();
    std::vector<std::thread> threads;
    for (auto& share : shares) threads.emplace_back([&share] { share.clear(); });
    for (auto& thread : threads) thread.join();
    SUCCEED();
}

// A node larger than a block gets a block of its own.
TEST(CirrantNodeArenaTest, ALargeNodeGetsItsOwnBlock) {
    struct Large : CirrantObjectBase {
        Large() : CirrantObjectBase(IsType::Object) { bytes.fill('x'); }
        std::array<char, CirrantNodeArena::kBlockBytes * 2> bytes;
    };
    std::shared_ptr<Large> large;
    std::shared_ptr<CirrantValue> small;
    {
        CirrantNodeArena arena;
        small = arena.Make<CirrantValue>(int64_t{7});
        large = arena.Make<Large>();
    }
    EXPECT_EQ(large->bytes.back(), 'x');
    EXPECT_EQ(small->IntVal(), 7);
}

}  // namespace
}  // namespace town
