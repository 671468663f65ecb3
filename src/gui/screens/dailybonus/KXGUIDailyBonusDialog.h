// The daily bonus dialog: the calendar's strip of rewards, yesterday rolled out, today's granted.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "platform/engine/Routine.h"
#include "services/sync/KXJTCirrant.h"

namespace town {

class DailyBonusDialogInputData;
class KXGUIAtlasImage;
class KXGUILabel;
class KXGUIPulseButton;
class Session;

// Six slots, 1 to 6 from the left, slot 1 today's. Entry 1 of the calendar is today's reward in
// every layout; it and the current day are taken at `Setup`, so granting reads nothing of the
// dialog's children or of the calendar, and may run after the dialog was closed.
class KXGUIDailyBonusDialog : public KXGUIModalDialog {
  public:
    struct Positioning;
    class RewardCoinShowerRequestDelegate;

    static constexpr int32_t kSlots = 6;
    static constexpr int32_t kGoldResource = 3;
    static constexpr int32_t kCoinShowers = 5;
    static constexpr float kSlideDistance = 1.8f;
    static constexpr float kTodayIconScale = 1.2f;
    static constexpr float kRolledInIconScale = 1.3f;
    static constexpr float kRollWait = 0.3f;
    static constexpr float kShrinkSeconds = 0.6f;
    static constexpr float kSlideSeconds = 0.7f;
    static constexpr float kFadeSeconds = 0.55f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kTodaySeconds = 0.5f;
    static constexpr float kTodayAfterRollSeconds = 0.2f;
    static constexpr const char* kMissingItems = "Missing items for daily bonus";
    static constexpr const char* kDayText = "!!DIALOG_DAY_ID2104";
    static constexpr const char* kCoinShower = "Prefabs/FX/Fx_Coin_Shower";
    static constexpr const char* kJellyShower = "Prefabs/FX/Fx_Jelly_Shower";

    // Asks the world's particle system for one effect for the client; the dialog's caller sets
    // it, since the particle system lives above the screens. Unset, no shower plays.
    using ShowerRequester = std::function<void(
        const std::string& effect, std::shared_ptr<RewardCoinShowerRequestDelegate> client)>;

    KXGUIPulseButton* okayButton = nullptr;
    KXGUIAtlasImage* window = nullptr;
    KXGUIElement* titleBackground = nullptr;
    KXGUILabel* pRewardTodayLabel = nullptr;
    KXGUILabel* pReward2DayLabel = nullptr;
    KXGUILabel* pReward6DayLabel = nullptr;
    KXGUILabel* pReward6Label = nullptr;
    KXGUIAtlasImage* pReward6Image = nullptr;
    // Shared with the record, not copied.
    std::shared_ptr<KXJTCirrant::DayArray> pDailyBonusData;
    int32_t currentDay = -1;
    // Stored as the backend sent it; the dialog does not read it again.
    bool alreadyCollected = false;
    std::vector<KXGUIElement*> elementsList;
    std::unordered_map<std::string, std::shared_ptr<Positioning>> elementsToPosition;
    std::vector<KXGUIElement*> elementsToShrink;
    ShowerRequester requestShower;

    // Fills the strip from the record and starts its animation. False, with "Missing items for
    // daily bonus" logged and nothing started, when the template lacks slot 5 or 6 or the
    // calendar is too short for the layout: the caller then closes the dialog and goes on.
    bool Setup(const std::shared_ptr<DailyBonusDialogInputData>& pInputData, Session* pSession);
    // Grants entry 1 as taken at `Setup`, records it ("rra"), reports it and plays its shower.
    // An entry without a resource or without a positive amount, or of a resource the player
    // does not have, grants nothing and is logged.
    void applyReward(Session& session);

    // The okay button is shown: the today effect has ended.
    bool Collectable() const;

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    struct Slot {
        KXGUIAtlasImage* icon = nullptr;
        KXGUILabel* amount = nullptr;
        KXGUILabel* day = nullptr;
        // The icon has a picture to show (its resource is known).
        bool hasIcon = false;
    };

    void FindChildren();
    bool HasEveryChild() const;
    void ResetStrip();
    // Day label, amount label and icon of the slot (1-based) from the calendar entry.
    void Fill(int32_t slot, int32_t entry);
    void FillDay(int32_t slot, int32_t entry);
    void ShowSlot(int32_t slot, bool shown);
    void TakeReward();
    void ShowOkay();

    static platform::Routine TodayEffect(KXGUIDailyBonusDialog* dialog, float duration);
    static platform::Routine Roll(KXGUIDailyBonusDialog* dialog);

    std::array<Slot, kSlots> slots_{};
    Session* session_ = nullptr;
    // Entry 1 as `Setup` found it; -1 where the entry has none.
    int32_t rewardResource_ = -1;
    int32_t rewardAmount_ = -1;
    bool rewardTaken_ = false;
};

}  // namespace town
