// A world with premium currency, coins at 100 a gem and the player's level (no icons), whose
// spend reports and sounds are kept as text, and the store dialogs' shipped templates on the
// main view.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "economy/features/FeatureManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUIMainView.h"
#include "gui/toolkit/GUIView.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "platform/engine/Screen.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "services/analytics/KXAnalytics.h"
#include "session/AndroidBack.h"
#include "session/SessionSessionProperties.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/ScreenContexts.h"
#include "support/ToolkitCaches.h"
#include "world/behaviours/BehaviourFixture.h"

namespace town::test {

// The spends the modes report, as text.
class RecordingSpends : public KXAnalytics {
  public:
    // Writes into the caller's list and not a copy, so spend reports and the fixture's sounds
    // stand in one common order.
    explicit RecordingSpends(std::vector<std::string>& log) : events_(log) {}
    void LogPlayerRejectHardSpend(int32_t premiumAmount, int32_t) override {
        events_.push_back("reject " + std::to_string(premiumAmount));
    }
    void LogPlayerConfirmHardSpend(int32_t premiumAmount, bool canAfford, int32_t) override {
        // A confirmed spend of 5 reads "confirm 5", or "confirm 5 unpaid" when the player cannot
        // afford it. The last argument is left out of the text.
        events_.push_back("confirm " + std::to_string(premiumAmount) +
                          (canAfford ? "" : " unpaid"));
    }

  private:
    std::vector<std::string>& events_;
};

// SetUp loads the test's own sheets first and only then turns to the shipped content, joins game
// and session, and puts in the recorders. TearDown undoes this, since the GUI, the back stack and
// the platform services are shared by the whole process.
class SpendModesFixture : public BehaviourFixture {
  protected:
    // The id in the second column of the Coins row below. Gems are 2 and the level is 4.
    static constexpr int32_t kCoins = 3;

    void SetUp() override {
        BehaviourFixture::SetUp();
        // The sheet has to be added before Load reads the sheets, and the resource manager further
        // down is built from the loaded data.
        AddSheet("Resources",
                 std::string(kResourceColumns) +
                     "0,2,-1,Gems,n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,hard_currency,n/a,"
                     "-1,-1\n"
                     "1,3,-1,Coins,n/a,0,0,0,0,0,-1,-1,-1,100,n/a,n/a,n/a,"
                     "soft_currency,n/a,-1,-1\n"
                     "2,4,-1,Level,n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,level,n/a,-1,-1\n");
        ASSERT_TRUE(Load());
        // The dialogs' templates and the icons' atlases are the shipped ones; the sheets above
        // stay loaded.
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
        // Drops what was cached under the earlier content folder, so that templates and atlases
        // are looked up in the new one.
        platform::Resources::Clear();
        game_.resourceManager = std::make_shared<ResourceManager>(&session_, db_);
        // What the purchase record confirms into.
        game_.gameState =
            Json::Parse(R"({"playtime": {"time_at": 0, "last": 0}, "farm": {"resources": [
            {"did": 2, "amount_earned": 0, "amount_spent": 0, "amount_purchased": 0},
            {"did": 3, "amount_earned": 0, "amount_spent": 0, "amount_purchased": 0}]}})")
                .AsDictionary();
        game_.featureManager = std::make_shared<FeatureManager>();
        game_.featureManager->UnlockFeature("jit_jj_purchases");
        // The empty deleter lets the session share a game that is a member of this fixture. The
        // default one would try to free it.
        session_.SetTheGame(std::shared_ptr<Game>(&game_, [](Game*) {}));
        session_.Analytics = std::make_shared<RecordingSpends>(events_);
        // Sounds go into events_ with the prefix "sound ", so a test can check whether one came
        // before or after a spend report.
        sounds_ = std::make_unique<ScopedService<SoundService>>(std::make_unique<RecordingSounds>(
            [this](const std::string& id, float) { events_.push_back("sound " + id); }));
        // A fixed size, set before the main view is first asked for here, keeps the layout
        // independent of the machine.
        platform::Screen::SetResolution(1280, 720);
        ASSERT_NE(GUIMainView::GetInstance(), nullptr);
        engine_->RunFrame();
        KXUIBuilder::PushNewScreenContext();
        // Forgets what was logged during the set-up, so that tests see only their own lines.
        log_.ClearLines();
    }
    void TearDown() override {
        // The back stack and the screens are emptied while game and session are still joined,
        // before the managers are dropped below.
        AndroidBack* back = AndroidBack::getInstance();
        while (back->Height() > 0) back->pop();
        while (KXGUI::GetInstance()->PeekGUIScreen()) KXUIBuilder::ReleaseTopScreen();
        ForgetScreenContexts();
        // Ends the recorder here, so that the rest of the teardown adds no sounds to events_.
        sounds_.reset();
        session_.SetTheGame(nullptr);
        game_.resourceManager.reset();
        game_.featureManager.reset();
        BehaviourFixture::TearDown();
        platform::Screen::Reset();
        GUIView::ResetResolutionFactor();
        ResetToolkitCaches();
        platform::Resources::Clear();
    }

    // Adds to what is already there: holding 5 and then 5 more gives 10.
    void Hold(int32_t resource, int32_t amount) {
        game_.resourceManager->Add(resource, amount, game_);
    }
    int32_t Held(int32_t resource) const { return game_.resourceManager->Query(resource); }
    // What the saved state holds of the resource: earned - spent.
    int32_t Saved(int32_t resource) const {
        // With 100 earned and 30 spent the result is 70. The purchased amount has its own field
        // and is not counted in.
        const DictPtr farm = MVUtils::LoadDict(game_.gameState, "farm");
        for (const Value& entry : *MVUtils::LoadList(farm, "resources", ListKind::Any)) {
            const DictPtr row = entry.AsDictionary();
            if (MVUtils::LoadInt(row, "did") == resource)
                return MVUtils::LoadInt(row, "amount_earned") -
                       MVUtils::LoadInt(row, "amount_spent");
        }
        // No row for the resource, as for the level, which is told apart from a row that holds 0.
        return -1;
    }
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const auto& request : session_.QueuedStateChanges())
            names.push_back(request.state + (request.changeContext ? " (new)" : " (same)"));
        return names;
    }
    // Taps the named button of the screen on top.
    static void Press(const std::string& name) {
        KXGUIScreen* top = KXGUI::GetInstance()->PeekGUIScreen();
        ASSERT_NE(top, nullptr);
        auto button = std::dynamic_pointer_cast<KXGUIButton>(top->FindChild(name));
        ASSERT_NE(button, nullptr) << name;
        button->MockClick();
    }

    std::vector<std::string> events_;
    std::unique_ptr<ScopedService<SoundService>> sounds_;
};

}  // namespace town::test
