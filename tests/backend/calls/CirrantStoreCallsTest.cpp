// Store calls against the action peer: request texts, refusals, the product map and its local
// copy Products.dat, purchases, receipts, coupons and campaigns.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/peer/LoopbackBackend.h"
#include "backend/calls/CallsFixture.h"
#include "backend/calls/CirrantCampaign.h"
#include "backend/calls/CirrantCoupon.h"
#include "backend/calls/CirrantRetrieveProductModule.h"
#include "backend/calls/CirrantRetrievePurchasesModule.h"
#include "foundation/ResourceUtils.h"
#include "platform/services/FileSystem.h"
#include "support/LogCapture.h"

namespace town::test {

using peer::ActionPeer;
using peer::LoopbackBackend;
namespace {

using Heard = std::vector<std::string>;
using Json = ActionPeer::Json;

const ActionPeer::Account kAlice{"alice01", "secret1", "u-alice", "tok-alice", "dev-alice"};

// Four entries with one irregularity each for the parsing tests: a number given as text, a
// fractional price beside a resourceType that is no number, a repeated id, and an entry with
// nothing but its id. The tests rely on the count of 4 and on the first gems1 costing 499.
const Json kProducts = {{"products",
                         {{{"productId", "gems1"},
                           {"displayName", "Gems\u2122"},
                           {"usdPrice", 499},
                           {"resourceType", "5"},
                           {"amount", 10}},
                          {{"productId", "coins1"}, {"usdPrice", 4.5}, {"resourceType", "abc"}},
                          {{"productId", "gems1"}, {"displayName", "second"}},
                          {{"productId", "bare"}}}},
                        {"extra", "kept"}};

class CirrantStoreCallsTest : public CallsFixture {
  protected:
    void SetUp() override {
        CallsFixture::SetUp();
        SignedIn(kAlice);
        CirrantDebug::EnableLogToConsole(true);
        // Asks for the location of Products.dat, so that FileBytes can look at the file behind the
        // module's back. The directory is created next, before a reply can lead to a write.
        path_ = ResourceUtils::GetWritePath("Products.dat", "Cirrant", 9).value_or("");
        platform::FileSystem::CreateDirectory(path_.substr(0, path_.rfind('/')));
        peer.Table("retrieveIapProducts", kProducts);
    }
    // The product map, the current campaign and the money total are static and survive the
    // fixture. Without this, a test could find the products or the campaign of the one before.
    void TearDown() override {
        CirrantInternal::Purchasables()->clear();
        CirrantInternal::Campaign = nullptr;
        CirrantRetrievePurchasesModule::TotalMoneySpent = 0;
        CallsFixture::TearDown();
    }
    // Returns the raw bytes including the length prefix, or "(none)" if the file cannot be read,
    // so two snapshots can be compared with ==.
    std::string FileBytes() const {
        auto bytes = platform::FileSystem::ReadAllBytes(path_);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "(none)";
    }
    // Runs one full product request and leaves its outcome in calls->heard and
    // calls->lastProducts. The entries heard before are dropped first, so the wait ends on this
    // request's own callback. A good reply also refills the product map and, if the list fits,
    // Products.dat.
    void LoadProducts() {
        calls->heard.clear();
        core.RequestPurchasables("", "en", nullptr);
        ASSERT_TRUE(RunUntilHeard(1));
    }
    // The products' ids, "(null)" for an empty slot.
    static std::vector<std::string> Ids(
        const std::vector<std::shared_ptr<CirrantPurchasable>>& products) {
        // Keeps empty slots visible in the result, so a list handed over with its spare capacity
        // fails the comparison instead of crashing it.
        std::vector<std::string> ids;
        for (const auto& product : products)
            ids.push_back(product ? product->ProductID().value_or("(no id)") : "(null)");
        return ids;
    }
    static bool Logged(const LogCapture& log, const std::string& text) {
        for (const auto& line : log.Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    std::string path_;
};

TEST_F(CirrantStoreCallsTest, RequestTextsMatchTheGoldens) {
    // Every action needs an answer, because the test waits for all six callbacks. The reply for
    // retrieveIapProducts is already set in SetUp.
    peer.Table("validateIapReceipt", Json{{"valid", true}});
    peer.Table("retrieveIapPurchases", Json{{"purchases", Json::array()}});
    peer.Table("retrieveVirtualGoodCoupons", Json{{"coupons", Json::array()}});
    peer.Table("tearVirtualGoodCoupons", Json::object());
    peer.Table("retrieveABCampaignData", Json{{"campaigns", Json::array()}});
    auto product =
        std::make_shared<CirrantPurchasable>(Dict(R"({"productId":"gems1","amount":10})"));
    core.RequestPurchasables("", "en", nullptr);
    core.RequestPurchases("android", nullptr);
    // The quotes in the receipt and the backslash in the coupon's receipt below bring both kinds
    // of escaping into the goldens.
    core.ValidatePurchaseReciept("rcpt-\"1\"", product, "", "store-user", true, nullptr);
    core.CheckUserRewards();
    core.RedeemRewardCoupons(std::make_shared<CirrantCoupon>("c-1", "r\\1"));
    core.RequestCampaign(nullptr);
    ASSERT_TRUE(RunUntilHeard(6));
    for (const char* action :
         {"retrieveIapProducts", "retrieveIapPurchases", "validateIapReceipt",
          "retrieveVirtualGoodCoupons", "tearVirtualGoodCoupons", "retrieveABCampaignData"}) {
        SCOPED_TRACE(action);
        // Exactly one request per action, so a call that was sent twice fails here even if its
        // text is right.
        ASSERT_EQ(peer.Texts(action).size(), 1u);
        ExpectGolden(action, peer.Texts(action)[0]);
    }
}

TEST_F(CirrantStoreCallsTest, ReceiptsGoOutAsThePlatformAndModeWant) {
    struct Case {
        const char* name;
        CirrantPlatformType platform;
        CirrantMode mode;
        bool isProduction;
        Json data;
    };
    // Android and Amazon send the receipt as "token", iPhone as "receipt", and Amazon adds the
    // store user and a version. The "__hostType__" entry needs two things at once: production mode
    // and a purchase that is not a production one. In development mode the same false flag adds
    // nothing.
    const Case cases[] = {
        {"android",
         CirrantPlatformType::Android,
         CirrantMode::Development,
         false,
         {{"storeName", "android"}, {"token", "r1"}, {"productId", "gems1"}, {"amount", 10}}},
        {"iphone",
         CirrantPlatformType::iPhone,
         CirrantMode::Development,
         false,
         {{"storeName", "ios"}, {"receipt", "r1"}, {"productId", "gems1"}, {"amount", 10}}},
        {"amazon",
         CirrantPlatformType::Amazon,
         CirrantMode::Development,
         false,
         {{"storeName", "amazon"},
          {"token", "r1"},
          {"userId", "su"},
          {"version", 2},
          {"productId", "gems1"},
          {"amount", 10}}},
        {"production, staging purchase",
         CirrantPlatformType::Android,
         CirrantMode::Production,
         false,
         {{"storeName", "android"},
          {"token", "r1"},
          {"productId", "gems1"},
          {"amount", 10},
          {"__hostType__", "staging"}}},
        {"production, production purchase",
         CirrantPlatformType::Android,
         CirrantMode::Production,
         true,
         {{"storeName", "android"}, {"token", "r1"}, {"productId", "gems1"}, {"amount", 10}}},
    };
    const CirrantMode savedMode = CirrantInternal::CIRRANT_MODE;
    // The product's "amount" turns up in the request data too, so the expected data holds more
    // than the product's id.
    auto product =
        std::make_shared<CirrantPurchasable>(Dict(R"({"productId":"gems1","amount":10})"));
    peer.Table("validateIapReceipt", Json{{"valid", true}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        // The platform is static and would carry over from the case before, so it is reset before
        // the next one is chosen.
        CirrantPlatform::Reset();
        CirrantPlatform::Init(c.platform);
        CirrantInternal::CIRRANT_MODE = c.mode;
        core.ValidatePurchaseReciept("r1", product, "", "su", c.isProduction, nullptr);
        // Put back at once, before the wait. The mode therefore counts only while the call itself
        // builds its data, and an ASSERT that ends the test cannot leave it changed.
        CirrantInternal::CIRRANT_MODE = savedMode;
        ASSERT_TRUE(RunUntilHeard(1));
        EXPECT_EQ(calls->heard, (Heard{"OnRecieptValidated ok"}));
        // Compares the whole data object, so an entry too many, such as a stray "userId" on
        // Android, fails as well.
        EXPECT_EQ(peer.Requests().back().data, c.data);
    }
}

TEST_F(CirrantStoreCallsTest, RefusalsSendNothing) {
    // Fills the product list first, because a refused product request answers with the products
    // already known, which is where the "[4]" below comes from.
    LoadProducts();
    // Loading the products has sent a request, so the final check compares with this count and not
    // with zero.
    const size_t sent = peer.Requests().size();
    auto product = std::make_shared<CirrantPurchasable>(Dict(R"({"productId":"gems1"})"));
    // A product that exists but has no id must be refused in the same way as a missing product.
    auto noId = std::make_shared<CirrantPurchasable>(Dict(R"({"amount":1})"));
    struct Case {
        const char* name;
        std::function<void(CirrantInternal&)> call;
        const char* heard;
    };
    const Case cases[] = {
        {"empty language", [](CirrantInternal& c) { c.RequestPurchasables("", "", nullptr); },
         "OnRetrieveProducts fail -1 Invalid language [4]"},
        {"empty receipt",
         [&](CirrantInternal& c) {
             c.ValidatePurchaseReciept("", product, "", "", false, nullptr);
         },
         "OnRecieptValidated fail -1 Invalid Reciept: "},
        {"no product",
         [](CirrantInternal& c) {
             c.ValidatePurchaseReciept("r", nullptr, "", "", false, nullptr);
         },
         "OnRecieptValidated fail -1 Invalid Product ID: "},
        {"product without id",
         [&](CirrantInternal& c) { c.ValidatePurchaseReciept("r", noId, "", "", false, nullptr); },
         "OnRecieptValidated fail -1 Invalid Product ID: "},
        {"null coupons",
         [](CirrantInternal& c) { c.RedeemRewardCoupons(std::shared_ptr<CirrantCoupon>()); },
         "OnRedeemUserReward fail -1 Invalid Coupon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        c.call(core);
        // Checked without running a frame: the refusal is reported before the call returns.
        EXPECT_EQ(calls->heard, (Heard{c.heard}));
    }
    // Leaves a player without an auth token, so from here on the same kinds of call fail for want
    // of a signed-in player.
    core.UpdatePlayerData(Dict(R"({"tag":"alice01"})"), true);
    calls->heard.clear();
    core.RequestPurchasables("", "en", nullptr);
    core.RequestPurchases("", nullptr);
    core.ValidatePurchaseReciept("r", product, "", "", false, nullptr);
    core.CheckUserRewards();
    // The coupon is null again, but the answer is now -2 instead of -1, which shows that the
    // sign-in is checked before the arguments.
    core.RedeemRewardCoupons(std::shared_ptr<CirrantCoupon>());
    core.RequestCampaign(nullptr);
    // The lists differ by call: products still come as the 4 known ones, purchases as an empty
    // list, and coupons and campaigns as null.
    EXPECT_EQ(calls->heard, (Heard{"OnRetrieveProducts fail -2 Invalid User Auth Code. [4]",
                                   "OnRetrievePurchases fail -2 Invalid User Auth Code. [0]",
                                   "OnRecieptValidated fail -2 Invalid User Auth Code.",
                                   "OnCheckUserRewards fail -2 Invalid User Auth Code. [null]",
                                   "OnRedeemUserReward fail -2 Invalid User Auth Code.",
                                   "OnRetrieveCampaign fail -2 Invalid User Auth Code. [null]"}));
    pump.RunFrames(5);
    EXPECT_EQ(peer.Requests().size(), sent);
}

TEST_F(CirrantStoreCallsTest, ProductsReadTheirFieldsAndFillTheMap) {
    LogCapture log;
    LoadProducts();
    EXPECT_EQ(calls->heard, (Heard{"OnRetrieveProducts ok [4]"}));
    const auto& p = calls->lastProducts;
    ASSERT_EQ(p.size(), 4u);
    // The reply holds the text "5", so a resourceType is read from text as well as kept as a
    // number.
    EXPECT_EQ(p[0]->ResourceType(), 5);
    EXPECT_EQ(p[0]->USDPrice(), 499);
    EXPECT_EQ(p[0]->DisplayName(), "Gems\u2122");
    // "abc" is no number, so the type falls back to -1 and the log line checked below is written.
    EXPECT_EQ(p[1]->ResourceType(), -1);
    // The price in the reply is 4.5. It is not rounded to 4 or 5: a price that is no whole number
    // reads as 0.
    EXPECT_EQ(p[1]->USDPrice(), 0);
    // A missing resourceType gives the same -1 as an unreadable one, and a missing text field
    // gives no value instead of an empty string.
    EXPECT_EQ(p[3]->ResourceType(), -1);
    EXPECT_EQ(p[3]->Alias(), std::nullopt);
    EXPECT_TRUE(Logged(log, "CirrantPurchasable: failed to parse resourceType as integer."));
    // A repeated id is stored too; the look-up finds the first.
    EXPECT_EQ(CirrantInternal::Purchasables()->count(), 4);
    auto found = std::dynamic_pointer_cast<CirrantPurchasable>(
        CirrantInternal::Purchasables()->objectWithKey("gems1"));
    // Compares the pointers: the map holds the very object given to the delegate, and the later
    // gems1, named "second", does not hide it.
    EXPECT_EQ(found, p[0]);
}

// The list grows by doubling from 2: counts that leave spare room behind the last product.
TEST_F(CirrantStoreCallsTest, TheDelegateGetsExactlyTheProductsDelivered) {
    struct Case {
        const char* name;
        std::vector<std::string> ids;
    };
    // With capacities 2, 4 and 8, one product leaves one spare slot, three leave one and five
    // leave three. None of these slots may reach the delegate as a null product.
    const Case cases[] = {
        {"one", {"p1"}},
        {"three", {"p1", "p2", "p3"}},
        {"five", {"p1", "p2", "p3", "p4", "p5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json list = Json::array();
        for (const std::string& id : c.ids) list.push_back({{"productId", id}});
        peer.Table("retrieveIapProducts", {{"products", list}});
        LoadProducts();
        EXPECT_EQ(Ids(calls->lastProducts), c.ids) << "from the reply";
        // A refused request answers with the products of Products.dat.
        calls->heard.clear();
        // The empty language is refused without a request, so this list can only come from local
        // data, and it must be as exact as the one from the reply.
        core.RequestPurchasables("", "", nullptr);
        EXPECT_EQ(Ids(calls->lastProducts), c.ids) << "from Products.dat";
    }
}

TEST_F(CirrantStoreCallsTest, ProductsDatKeepsTheLastListForFailedCalls) {
    LoadProducts();
    const std::string saved = FileBytes();
    // One byte per character: the trade mark sign is written as an escape.
    EXPECT_NE(saved.find("Gems\\u2122"), std::string::npos);
    // The file begins with the length of the rest in two bytes, low byte first. A text of 700
    // bytes (0x02BC) would start with BC 02. The casts to uint8_t keep a byte above 0x7F from
    // turning negative before it is shifted and combined.
    EXPECT_EQ(
        static_cast<size_t>(static_cast<uint8_t>(saved[0]) | static_cast<uint8_t>(saved[1]) << 8),
        saved.size() - 2);

    // One fault is an error reply, the other a body that cannot be parsed. Both must end in a
    // failure that still delivers the saved products.
    for (auto fault : {ActionPeer::Field::TopLevelError, ActionPeer::Field::NotJson}) {
        peer.Fault("retrieveIapProducts", 1, fault);
        LoadProducts();
        EXPECT_EQ(calls->heard.size(), 1u);
        // Only the start is compared, because the two faults bring different messages.
        EXPECT_EQ(calls->heard[0].rfind("OnRetrieveProducts fail", 0), 0u) << calls->heard[0];
        ASSERT_EQ(calls->lastProducts.size(), 4u);
        EXPECT_EQ(calls->lastProducts[0]->DisplayName(), "Gems\u2122");
        // A failed call must not write, or it would replace the last good list with nothing.
        EXPECT_EQ(FileBytes(), saved);
    }
    // The cache alone, as the store reads it offline.
    auto cached = CirrantRetrieveProductModule::LoadCachedProductData();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->count(), 4);
}

TEST_F(CirrantStoreCallsTest, AListTooLongForProductsDatLeavesTheFileAsItWas) {
    LoadProducts();
    const std::string saved = FileBytes();
    Json big = kProducts;
    // The length prefix has two bytes and so ends at 65,535. A description of 70,000 characters
    // alone goes beyond it.
    big["products"][0]["description"] = std::string(70'000, 'd');
    peer.Table("retrieveIapProducts", big);
    LogCapture log;
    LoadProducts();
    EXPECT_EQ(calls->heard, (Heard{"OnRetrieveProducts ok [4]"}));
    // The delegate gets the long description uncut; the limit concerns the local copy only.
    EXPECT_EQ(calls->lastProducts[0]->Description()->size(), 70'000u);
    // Byte for byte the earlier list: neither a shortened text nor a wrapped length was written.
    EXPECT_EQ(FileBytes(), saved);
    EXPECT_TRUE(Logged(log, "Products.dat: product list too long"));
}

// A reply's bytes that are not well-formed UTF-8 reach the delegate as U+FFFD each and swallow
// nothing after them; Products.dat then parses and reads back exactly what the delegate got.
TEST_F(CirrantStoreCallsTest, ProductsDatReadsBackWhatTheDelegateGotFromAnyReplyBytes) {
    const std::string kR = "\xEF\xBF\xBD";  // U+FFFD
    // Each bad byte is replaced by itself, not each broken sequence: the cut-short form of two
    // bytes gives two replacements and the surrogate half of three bytes gives three. Well-formed
    // characters of two to four bytes pass unchanged.
    struct Case {
        const char* name;
        std::string id;         // the first product's id as the reply's bytes hold it
        std::string delivered;  // as the delegate gets it
    };
    // clang-format off
    const Case cases[] = {
        {"a lone lead byte",          "G\xFFm",         "G" + kR + "m"},
        {"a lone continuation byte",  "G\x80m",         "G" + kR + "m"},
        {"a 3-byte form cut short",   "G\xE2\x82",      "G" + kR + kR},
        {"an overlong form",          "G\xC0\xAFm",     "G" + kR + kR + "m"},
        {"a surrogate half",          "G\xED\xA0\x80m", "G" + kR + kR + kR + "m"},
        {"a 2-byte character",        "caf\xC3\xA9",    "caf\xC3\xA9"},
        {"a 3-byte character",        "G\xE2\x82\xACm", "G\xE2\x82\xACm"},
        {"a 4-byte character",        "G\xF0\x9F\x98\x80m", "G\xF0\x9F\x98\x80m"},
    };
    // clang-format on
    auto reply = [](const std::string& id) {
        // Puts the id's bytes into the body as they are. The id stands right before the closing
        // quote, so after "G\xE2\x82" a decoder that took a full three bytes would swallow the
        // quote. The second product, "b", shows that the rest of the reply was still read.
        return LoopbackBackend::Reply::Send(200, "{\"data\":{\"products\":[{\"productId\":\"" + id +
                                                     "\"},{\"productId\":\"b\"}]}}");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.Fault("retrieveIapProducts", 1, reply(c.id));
        LoadProducts();
        EXPECT_EQ(calls->heard, (Heard{"OnRetrieveProducts ok [2]"}));
        EXPECT_EQ(Ids(calls->lastProducts), (std::vector<std::string>{c.delivered, "b"}));
        auto cached = CirrantRetrieveProductModule::LoadCachedProductData();
        ASSERT_NE(cached, nullptr) << "Products.dat does not parse";
        // Reads the list back from the file, where characters beyond one byte stand as escapes,
        // and expects the same ids as the delegate got.
        EXPECT_EQ(Ids(cached->Elements()), (std::vector<std::string>{c.delivered, "b"}));
    }

    // Short enough as UTF-8 but not once escaped: the products are delivered, and the file
    // keeps the last list it could hold.
    const std::string saved = FileBytes();
    std::string euros;
    // 12,000 signs of three bytes are 36,000 bytes and would fit below 65,535. Written as escapes
    // of six characters each they take 72,000 and do not.
    for (int i = 0; i < 12'000; ++i) euros += "\xE2\x82\xAC";
    peer.Fault("retrieveIapProducts", 1, reply(euros + "\xFF"));
    LoadProducts();
    EXPECT_EQ(calls->heard, (Heard{"OnRetrieveProducts ok [2]"}));
    ASSERT_EQ(calls->lastProducts.size(), 2u);
    // The 36,000 bytes of the signs plus three for the U+FFFD that replaces the final \xFF.
    EXPECT_EQ(calls->lastProducts[0]->ProductID()->size(), 36'003u);
    EXPECT_EQ(FileBytes(), saved);
    auto cached = CirrantRetrieveProductModule::LoadCachedProductData();
    ASSERT_NE(cached, nullptr);
    // This is the list of the last case in the loop above, the last one that fitted into the file.
    EXPECT_EQ(Ids(cached->Elements()), (std::vector<std::string>{"G\xF0\x9F\x98\x80m", "b"}));
}

TEST_F(CirrantStoreCallsTest, PurchasesSumThePricesOfKnownProducts) {
    // Prices are not part of the purchases reply. They are looked up in the product map, which
    // must be filled first.
    LoadProducts();
    peer.Table("retrieveIapPurchases",
               Json{{"purchases",
                     {{{"productId", "gems1"}, {"gift", true}, {"valid", "true"}},
                      {{"productId", "gems1"}, {"resourceType", "7"}},
                      {{"productId", "unknown"}}}}});
    calls->heard.clear();
    core.RequestPurchases("", nullptr);
    ASSERT_TRUE(RunUntilHeard(1));
    EXPECT_EQ(calls->heard, (Heard{"OnRetrievePurchases ok [3]"}));
    // Two purchases of gems1 at 499 make 998. The look-up takes the first gems1, the one with a
    // price, and the unknown product adds nothing to the total although it is counted among the
    // three purchases.
    EXPECT_EQ(CirrantRetrievePurchasesModule::TotalMoneySpent, 998);
    const auto& bought = calls->lastPurchases;
    EXPECT_TRUE(bought[0]->Gift());
    // The reply says "valid" as the text "true", and only a real boolean, like the one for "gift",
    // counts as true.
    EXPECT_FALSE(bought[0]->Valid());
    EXPECT_EQ(bought[1]->ResourceType(), 7);
    // placeholder
    EXPECT_EQ(bought[2]->Purchasable(), nullptr);

    // A failed reply leaves no purchases and no total.
    calls->heard.clear();
    peer.Fault("retrieveIapPurchases", 1, ActionPeer::Field::EmptyBody);
    core.RequestPurchases("", nullptr);
    ASSERT_TRUE(RunUntilHeard(1));
    // The total was 998 before, so a zero shows that it is reset and not kept from the last good
    // reply.
    EXPECT_EQ(CirrantRetrievePurchasesModule::TotalMoneySpent, 0);
}

TEST_F(CirrantStoreCallsTest, ATotalBeyondThirtyTwoBitsIsHeldAtItsLimit) {
    struct Case {
        const char* name;
        int64_t price;
        int32_t total;
    };
    // Twice 2147483647 is 4294967294, which a 32-bit total cannot hold. Wrapped round it would
    // read -2, so it stays at the highest value instead. Twice the lowest price would wrap to 0
    // and is held at the lowest value.
    const Case cases[] = {
        {"two of the highest price", 2147483647, 2147483647},
        {"two of the lowest price", -2147483648, -2147483648},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        peer.Table("retrieveIapProducts",
                   Json{{"products", {{{"productId", "p"}, {"usdPrice", c.price}}}}});
        // Both cases use the id "p", so the second one gets its own price only because a new list
        // takes the place of the old one in the map.
        LoadProducts();
        peer.Table("retrieveIapPurchases",
                   Json{{"purchases", {{{"productId", "p"}}, {{"productId", "p"}}}}});
        calls->heard.clear();
        core.RequestPurchases("", nullptr);
        ASSERT_TRUE(RunUntilHeard(1));
        EXPECT_EQ(calls->heard, (Heard{"OnRetrievePurchases ok [2]"}));
        EXPECT_EQ(CirrantRetrievePurchasesModule::TotalMoneySpent, c.total);
    }
}

TEST_F(CirrantStoreCallsTest, RepliesOfReceiptsCouponsAndCampaigns) {
    struct Case {
        const char* name;
        const char* action;
        Json reply;
        std::function<void(CirrantInternal&)> call;
        const char* heard;
        const char* current;  // the current campaign's id after it, "" for none
    };
    // The order of the campaign cases matters, since the current campaign is kept between them.
    // With content campaigns in the list the last of them becomes current, here "3". With ui
    // campaigns alone it is the first, "4". The empty list then leaves "4" in place.
    const Case cases[] = {
        {"valid as text",
         "validateIapReceipt",
         {{"valid", "true"}},
         [](CirrantInternal& c) {
             // The product is complete, so the request is sent and the failure comes from the
             // reply: "valid" as the text "true" is not accepted. The bare "fail" has no error
             // code, as the refusals have.
             c.ValidatePurchaseReciept(
                 "r", std::make_shared<CirrantPurchasable>(Dict(R"({"productId":"p"})")), "", "",
                 true, nullptr);
         },
         "OnRecieptValidated fail",
         ""},
        {"coupons, one without receipt",
         "retrieveVirtualGoodCoupons",
         {{"coupons",
           {{{"coupon", "a"}, {"receipt", "ra"}},
            {{"coupon", "b"}},
            {{"coupon", "c"}, {"receipt", "rc"}}}}},
         [](CirrantInternal& c) { c.CheckUserRewards(); },
         "OnCheckUserRewards ok [2]",
         ""},
        {"coupons as one dictionary",
         "retrieveVirtualGoodCoupons",
         {{"coupons", {{"coupon", "a"}, {"receipt", "ra"}}}},
         [](CirrantInternal& c) { c.CheckUserRewards(); },
         "OnCheckUserRewards ok [1]",
         ""},
        {"campaigns ui, content, content",
         "retrieveABCampaignData",
         {{"campaigns",
           {{{"campaignId", "1"}, {"type", "ui"}},
            {{"campaignId", "2"}, {"type", "content"}},
            {{"campaignId", "3"}, {"type", "content"}}}}},
         [](CirrantInternal& c) { c.RequestCampaign(nullptr); },
         "OnRetrieveCampaign ok [3]",
         "3"},
        {"campaigns ui, ui",
         "retrieveABCampaignData",
         {{"campaigns",
           {{{"campaignId", "4"}, {"type", "ui"}}, {{"campaignId", "5"}, {"type", "ui"}}}}},
         [](CirrantInternal& c) { c.RequestCampaign(nullptr); },
         "OnRetrieveCampaign ok [2]",
         "4"},
        {"no campaigns keeps the current",
         "retrieveABCampaignData",
         {{"campaigns", Json::array()}},
         [](CirrantInternal& c) { c.RequestCampaign(nullptr); },
         "OnRetrieveCampaign ok [0]",
         "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        peer.Table(c.action, c.reply);
        c.call(core);
        ASSERT_TRUE(RunUntilHeard(1));
        EXPECT_EQ(calls->heard, (Heard{c.heard}));
        // An empty text means that the case has nothing to do with campaigns. The ASSERT inside
        // guards the look at the campaign's id.
        if (*c.current) {
            ASSERT_NE(CirrantInternal::Campaign, nullptr);
            EXPECT_EQ(CirrantInternal::Campaign->CampaignId(), c.current);
        }
    }
}

}  // namespace
}  // namespace town::test
