// The mode that shows the queued dialogs one by one while the town runs underneath.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quests/ConditionDescription.h"
#include "session/SessionState.h"

namespace town {

class DialogInputData;
class KXGUIElement;
class KXGUIEvent;
class KXGUIRateMeDialog;
class KXGUIScreen;
class KXGUILevelUpScreen;
class QuestDefinition;
class QuestDialogInputData;
class Reward;

// Shows the head record of the game's queue as the screen its class asks for and waits for a
// button of that screen; the record leaves the queue only then. An empty queue hands back to
// "Playing" with "dialogs_to_show" false. The world and the camera take no touches meanwhile.
class Session::ShowingDialog : public Session::State {
  public:
    // The whitelist entry that no object holds: while it is listed no world object can be
    // tapped and the back key is ignored.
    static constexpr int32_t kNoObjectDid = -2147483648;
    static constexpr int32_t kAttributionLevel = 5;
    static constexpr int32_t kRateMeAboveLevel = 4;
    static constexpr const char* kAttributionToken = "k4rw7e";
    static constexpr const char* kTreasureIcon = "TreasureChest_Closed.png";
    static constexpr const char* kShowRateMe = "ShowRateMe";

    // The parent of the records' screens for one visit: the scratch layer, replaced after a
    // screen failed to build. Shared by the closures bound to the screens' buttons.
    struct Visit {
        std::shared_ptr<KXGUIScreen> layer;
    };
    using VisitPtr = std::shared_ptr<Visit>;

    ShowingDialog() : State("Session+ShowingDialog") {}

    // The drops picked up, the dialog HUD slid out, the scratch layer, the head record shown,
    // then the camera and the world closed to touches.
    void OnEnter(Session& session) override;
    // The HUD slid in and let go, the world handler back, the whitelist entry removed.
    void OnLeave(Session& session) override;
    // The world, the community events, the micro events and the drops, in that order.
    void OnUpdate(Session& session) override;
    // Touches no screen takes are dropped.
    void HandleKXGUIEvent(KXGUIEvent& event, Session& session);

    // Shows the record; a record that yields no screen is removed and the next one tried, in a
    // loop, until one shows or the queue is empty.
    static void CreateOrAdvanceDialog(std::shared_ptr<DialogInputData> record,
                                      const VisitPtr& visit, Session& session);
    // The head record removed, the closing screen closed, then the next record shown or, with
    // none left, back to "Playing".
    static void AdvanceToNextDialog(const VisitPtr& visit, Session& session,
                                    KXGUIScreen* closingScreen);
    // The record's screen by its class, then its two sounds; null for a record of no listed
    // class, a record whose builder finds nothing to show, and no record.
    static std::shared_ptr<KXGUIScreen> CreateDialog(const std::shared_ptr<DialogInputData>& record,
                                                     const VisitPtr& visit, Session& session);

    // The name of the record's class as the log lines give it.
    static std::string ClassOf(const DialogInputData& record);

    // The builders of the record classes (ShowingDialogScreens.cpp).
    using Builder = std::shared_ptr<KXGUIScreen> (*)(const std::shared_ptr<DialogInputData>&,
                                                     const VisitPtr&, Session&);
    static std::shared_ptr<KXGUIScreen> CreateCharacterDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    // The quest dialog the record's prompt type and its quest's kind ask for
    // (ShowingDialogQuests.cpp); null when its quest is not registered. A record that cannot be
    // shown (an unknown type, no prompt, a reward naming nothing known) is an error.
    static std::shared_ptr<KXGUIScreen> CreateQuestDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    // The definition of the registered quest; null when it is not registered or has none.
    static std::shared_ptr<const QuestDefinition> RetrieveQuestDefinition(Session& session,
                                                                          uint32_t questDid);
    // The descriptions of the quest's end conditions, in order; none when it is not registered.
    static std::optional<std::vector<ConditionDescription>> RetrieveQuestConditionDescriptions(
        Session& session, uint32_t questDid);
    // The ways out of one quest dialog, bound to its buttons and rows (ShowingDialogQuestExits.h).
    class QuestDialogExits;
    // What a quest-line record's dialog shows. The reward texture is the prompt's "icon", else
    // the picture of the building or recipe product the reward names; the rewards hold the rest
    // of the reward when it has "resources". A prompt lacking a field shows empty texts.
    struct QuestLinePrompt {
        std::string heading;
        std::string body;
        std::string portrait;
        std::string rewardTexture;
        std::string rewardName;
        std::vector<std::shared_ptr<Reward>> rewards;
    };
    // A reward naming a building or recipe that does not exist, or by a key that is not a
    // number, is an error (ShowingDialogQuests.cpp).
    static QuestLinePrompt ReadQuestLinePrompt(Session& session, const QuestDialogInputData& record,
                                               const std::string& type);
    static std::shared_ptr<KXGUIScreen> CreateLevelUpDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    static std::shared_ptr<KXGUIScreen> CreateFoundMovieDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    static std::shared_ptr<KXGUIScreen> CreateFoundItemDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    static std::shared_ptr<KXGUIScreen> CreateExplanationDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    static std::shared_ptr<KXGUIScreen> CreateMoveInDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    static std::shared_ptr<KXGUIScreen> CreateTreasureDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    static std::shared_ptr<KXGUIScreen> CreateQuibblyGamesDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    static std::shared_ptr<KXGUIScreen> CreateDailyBonusDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);
    static std::shared_ptr<KXGUIScreen> CreateRateMeDialog(
        const std::shared_ptr<DialogInputData>& record, const VisitPtr& visit, Session& session);

    // The level-up screen's "okay" for the new level (ShowingDialogClosing.cpp).
    static void CloseLevelUp(const VisitPtr& visit, Session& session,
                             const std::shared_ptr<KXGUILevelUpScreen>& screen, int32_t level);
    // The rate-me dialog's three buttons as its stage says (ShowingDialogClosing.cpp).
    enum class RateMeButton { Okay, Cancel, Later };
    static void PressRateMe(const VisitPtr& visit, Session& session, KXGUIRateMeDialog& dialog,
                            RateMeButton button);
    // "mailto:" + the support address + "?subject=" + product name + " - " + user id + "&body=",
    // the subject and body URL-escaped with blanks as "%20".
    static std::string FeedbackMailLink(const std::string& userId);
};

}  // namespace town
