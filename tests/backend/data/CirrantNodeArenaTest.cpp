#include <gtest/gtest.h>

#include <array>
#include <latch>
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

// Nodes of one read are released from several threads at once, each thread holding every
// fourth node, so each block loses its nodes to all of them. Each thread reads its nodes while
// the others release theirs: a block freed before its last node is gone (a count that misses a
// release, or a release not ordered with the others) shows as a wrong value, and under
// AddressSanitizer and ThreadSanitizer (the backend label runs under both) as a report.
TEST(CirrantNodeArenaTest, NodesReleaseFromManyThreads) {
    constexpr int kNodes = 20000;
    std::string text = "{\"list\":[";
    for (int i = 0; i < kNodes; ++i) text += std::to_string(i) + ",";
    text += std::to_string(kNodes) + "]}";
    auto dict = CirrantJSON::jsonDecode(text, nullptr);
    ASSERT_TRUE(dict);
    auto list = std::dynamic_pointer_cast<CirrantArray<>>(dict->objectWithKey("list"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), kNodes + 1);
    constexpr size_t kThreads = 4;
    std::array<std::vector<std::shared_ptr<CirrantObjectBase>>, kThreads> shares;
    for (int32_t i = 0; i < list->count(); ++i)
        shares[static_cast<size_t>(i) % kThreads].push_back(list->objectAtIndex(i));
    dict.reset();
    list.reset();
    // Values each thread found wrong, read from nodes not yet released.
    std::array<int, kThreads> wrong{};
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::vector<std::shared_ptr<CirrantObjectBase>>& share = shares[t];
            start.arrive_and_wait();
            // Node k of this share holds t + 4k; each is read just before its own release,
            // after the other threads have released many of its neighbours.
            for (size_t k = 0; k < share.size(); ++k) {
                auto value = std::dynamic_pointer_cast<CirrantValue>(share[k]);
                if (!value || value->IntVal() != static_cast<int64_t>(t + kThreads * k)) ++wrong[t];
                share[k].reset();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, (std::array<int, kThreads>{0, 0, 0, 0}));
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
