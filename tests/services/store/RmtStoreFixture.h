// A real-money store over a game's resources in a temporary folder, with the backend's two
// premium bundles and the judgement of a receipt as the backend's reply hands it over.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/calls/CirrantPurchasable.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "content/Resource.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/FileSystem.h"
#include "platform/services/SecureKeyStore.h"
#include "services/store/RmtStore.h"
#include "services/store/RmtStoreHandleProductsDelegate.h"
#include "services/sync/KXSettings.h"
#include "support/EconomySheets.h"
#include "support/ReachableBackend.h"

namespace town::test {

// Sets up a store whose log, key and settings belong to one test, and plays the backend's part in
// judging receipts. SetUp makes the game and points the static store paths into the temporary
// folder; a test then calls Open() to load the store, and may call Judge() to deliver a verdict.
// Results can be read from three places: the log file, the store's pending transactions, and the
// purchased count in the resources or in the saved game state. Open() must come before
// PendingIds() and whatever else uses store_, which is null until then.
class RmtStoreFixture : public EconomySheetsFixture {
  public:
    using Lines = std::vector<std::string>;

    // The premium currency's purchased count in a game state.
    static double PurchasedIn(const DictPtr& gameState) {
        // Reads the first resource without checking its did, so it relies on the premium currency
        // being first in the list, as in the state made by SetUp.
        return gameState->Get("farm")
            .AsDictionary()
            ->Get("resources")
            .AsList()
            ->Get(0)
            .AsDictionary()
            ->Get("amount_purchased")
            .NumberAsDouble();
    }

  protected:
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        LoadStandardSheets();
        MakeGame();
        game_->resourceManager = resources_;
        // The saved state starts with resource 2 at 0 purchased, so a later value there comes from
        // the test itself.
        game_->gameState =
            Json::Parse(std::string(R"({"farm":{"resources":[{"did":2,"amount_purchased":0}]}})"))
                .AsDictionary();
        // The settings are static. They are saved before the test touches them and put back in
        // TearDown.
        savedSettings_ = KXSettings::SaveState();
        platform::SecureKeyStore::SetKeyPath(temp_.Join("keys/install.key"));
        // The log's folder is created, but not the log, so a test starts without a log file.
        std::filesystem::create_directories(temp_.Join("store"));
        RmtStore::SetTRANSACTION_LOG(LogPath());
        RmtStore::IsPurchasing = false;
        // Not signed in: a validation goes nowhere and the record stays pending.
        CirrantInternal::instance()->UpdatePlayerData(std::make_shared<CirrantDictionary>(), true);
    }
    void TearDown() override {
        // Done while the log path still points into the temporary folder and the session still has
        // its game. The check covers tests that never called Open().
        if (game_->store) game_->store->Reset(session_);
        RmtStore::SetTRANSACTION_LOG("");
        RmtStore::IsPurchasing = false;
        platform::SecureKeyStore::SetKeyPath("");
        KXSettings::RestoreState(savedSettings_);
        EconomySheetsFixture::TearDown();
    }

    std::string LogPath() const { return temp_.Join("store/txn.json"); }
    std::string LogText() const {
        // A missing file gives a marker text, which keeps it distinct from an empty log.
        return platform::FileSystem::ReadAllText(LogPath()).value_or("<missing>");
    }
    Lines LogIds() const {
        Lines ids;
        for (const std::string& line : LogLines()) {
            Value parsed;
            // A line that is not a JSON dictionary is kept in angle brackets instead of being
            // skipped, so a damaged log shows up in a comparison. A missing log gives
            // "<<missing>>".
            ids.push_back(Json::TryParse(std::string_view(line), parsed) && parsed.IsDictionary()
                              ? parsed.AsDictionary()->Get("transactionId").AsString()
                              : "<" + line + ">");
        }
        return ids;
    }
    Lines LogLines() const {
        Lines lines;
        std::string text = LogText();
        // The newline ends a line and does not start another: "a\nb\n" gives a and b with no empty
        // third line. An empty line in the middle is kept, and a last line without a newline still
        // counts.
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    }
    Lines PendingIds() const {
        Lines ids;
        // The ids are the keys of the pending map, in the map's own order.
        for (const auto& entry : *store_->pendingTransactions) ids.push_back(entry.first);
        return ids;
    }

    // A store loaded from the log, purchases on, with the backend's two premium bundles and a
    // platform price list; the session's game holds it.
    void Open(bool init = true) {
        // Loading reads the log again, so a second Open() acts like a restart of the game with the
        // transactions written so far.
        store_ = RmtStore::LoadFromFilesystem(true);
        game_->store = store_;
        // With init false the store is loaded but not initialized, which lets a test look at it in
        // that state.
        if (init) store_->Init(session_);
        std::vector<std::shared_ptr<CirrantPurchasable>> offers;
        for (
            const char* json :
            {R"({"productId":"gems_small","alias":"small","amount":100,"resourceType":"2","usdPrice":5})",
             R"({"productId":"gems_large","alias":"large","amount":550,"resourceType":"2","usdPrice":20})"})
            offers.push_back(std::make_shared<CirrantPurchasable>(
                std::make_shared<CirrantDictionary>(std::string_view(json))));
        store_->LoadRmtProductInfo(&offers);
        // Only gems_small has a platform price. gems_large is known from the backend's offers
        // alone.
        store_->rmtProducts = RmtStore::ProductMap{
            {"gems_small",
             RmtProduct(
                 Json::Parse(
                     std::string(
                         R"({"productId":"gems_small","price":4.99,"localizedprice":"$4.99"})"))
                     .AsDictionary())},
        };
    }
    static DictPtr Info(const std::string& json) { return Json::Parse(json).AsDictionary(); }
    // The count held in memory, while SavedPurchased() reads the one in the game state. Comparing
    // them shows whether a purchase has reached both.
    int32_t Purchased() const { return resources_->Resources().at(2)->AmountPurchased(); }
    double SavedPurchased() const { return PurchasedIn(game_->gameState); }
    // The backend's reply to a receipt sent with these purchased totals.
    void Judge(bool success, std::optional<int32_t> errorCode, const std::string& transactionId,
               int32_t total) {
        // Holds what the reply hands back about the receipt: transaction id, sale tag, product and
        // receipt text. Only the transaction id and the total vary; the rest is fixed to one
        // gems_small purchase.
        auto passthrough = std::make_shared<CirrantDictionary>();
        passthrough->setValue(std::make_shared<CirrantValue>(transactionId), "transaction_id");
        passthrough->setValue(std::make_shared<CirrantValue>("sale-7"), "sale_tag");
        passthrough->setValue(std::make_shared<CirrantValue>("gems_small"), "productId");
        passthrough->setValue(std::make_shared<CirrantValue>("tok-1"), "receipt");
        auto cost = std::make_shared<CirrantDictionary>();
        // The total is filed under "2", the resource that both premium bundles pay out.
        cost->setValue(std::make_shared<CirrantValue>(total), "2");
        passthrough->setValue(cost, "cost");
        auto context = RmtStore::HandleProductsDelegate::CreateDelegate(
            &session_, "ValidatePurchasableReciept", nullptr, passthrough);
        // Without a code the error is null, so a refusal with no error can be tested as well.
        auto error = errorCode ? std::make_shared<CirrantError>("refused", *errorCode) : nullptr;
        // The responder is called directly, so the verdict is handled before Judge() returns and
        // no queue or network is involved.
        context->Responder()->OnRecieptValidated(success, error, context);
    }

    KXSettings::State savedSettings_;
    ReachableBackend online_;
    // Also held by the game, and replaced in both places by each Open().
    std::shared_ptr<RmtStore> store_;
};

}  // namespace town::test
