// The chunked quest dialog: a quest's heading, body, portrait and name, one row per end chunk in
// a scroll region with its count and its find and store buttons, the quest line's bar and the
// reward row.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "gamestate/Identity.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "quests/ConditionDescription.h"
#include "quests/QuestBookendInfo.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestLineInfo.h"

namespace town {

namespace platform {
class ObjectTemplate;
class SceneObject;
}  // namespace platform

class KXGUIAtlasImage;
class KXGUIImage;
class KXGUIProgressMeter;
class KXGUIPulseButton;
class KXGUIScreen;
class Session;
class Simulated;

// Made by the screen builder in a start, a cached status and a complete form.
class KXGUIChunkQuestDialog : public KXGUIScrollableDialog {
  public:
    using StepAction = std::function<void()>;

    // Pixels: the overlap of neighbouring step rows.
    static constexpr int32_t STEP_GAP = -10;
    // Pixels the window loses while the quest has no line.
    static constexpr int32_t PROGRESSBAR_HEIGHT = 71;
    // Share of the bar filled a second.
    static constexpr float PROGRESSBAR_FILLRATE = 0.1f;
    // Pixels between reward widgets.
    static constexpr int32_t REWARD_GAP_SIZE = 10;

    // Set in the screen template, else loaded at creation.
    std::shared_ptr<platform::ObjectTemplate> rewardWidgetTemplate;
    // The effect that follows the bar's end while it fills; set in the screen template.
    std::shared_ptr<platform::ObjectTemplate> progressBarParticle;
    std::vector<std::weak_ptr<KXGUIImage>> rewards;
    std::optional<int32_t> questLineIconSize;
    float markerXOffset = 0.0f;
    platform::Vector2 scrollSize;
    // Measured on the first set-up; the dialog returns to them whenever it shows its bar.
    std::optional<platform::Vector2> originalWindowSize;
    std::optional<platform::Vector3> originalOkayPosition;
    std::shared_ptr<KXGUIProgressMeter> progressMeter;
    std::shared_ptr<KXGUIPulseButton> okayButton;
    std::shared_ptr<KXGUIAtlasImage> questlineRewardIcon;
    std::shared_ptr<KXGUIAtlasImage> window;
    std::shared_ptr<KXGUIElement> rewardItemBg;
    std::shared_ptr<KXGUIElement> progressbar_group;
    std::shared_ptr<KXGUIElement> stepsMarker;
    KXGUIElement* rewardMarker = nullptr;
    // The pan target written by the last row whose task belongs to a resident; 0 before any,
    // -1 for the resident itself.
    double residentPosX = 0.0;
    double residentPosY = 0.0;
    // The instance of `progressBarParticle` while the bar animates.
    std::shared_ptr<platform::SceneObject> particleInstance;

    void Awake() override;
    using KXGUIElement::SetParent;
    void SetParent(KXGUIElement* element) override;

    void SetupChunkDialogInfo(const std::optional<std::string>& dialogHeading,
                              const std::optional<std::string>& dialogBody,
                              const std::optional<std::string>& portrait, const std::string& name,
                              bool isComplete, const QuestDefinition::Ptr& questDef);
    // Without a progress the bar hides and the dialog shrinks by its height; with one it shows,
    // set at once or filled from `start` at PROGRESSBAR_FILLRATE.
    void SetQuestLineInfo(const std::optional<QuestLineInfo>& questLine, std::optional<float> start,
                          std::optional<float> progress, bool skipAnimation);
    // One row per chunk, with step i describing chunk i; `hud`'s "marketplace" button is what a
    // store button for an object presses. An empty `stepTemplate` picks the row by the step.
    void CreateScrollRegionUI(KXGUIScreen* hud,
                              const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
                              const std::vector<ConditionDescription>& steps, StepAction findButton,
                              const std::string& stepTemplate);

    // The row anew with the items of the last present reward: resources, then buildings.
    void SetRewardIcons(Session* owner, const std::vector<RewardPtr>& list,
                        const std::string& prefix);
    virtual void AddItem(const std::string& texture, int32_t amount, const std::string& prefix);
    void ClearItems();
    // Moves the marker so the row's bounds are centred where it stands.
    void CenterRewards();

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    // Where a row's find button pans: what the row wrote of the resident's place.
    struct PanTarget {
        double x = 0.0;
        double y = 0.0;
    };

    void FindChildren();
    void BuildRow(size_t index, const QuestBookendInfo::ChunkConditions& chunk,
                  const ConditionDescription& step, KXGUIScreen* hud, const StepAction& findButton,
                  const std::string& stepTemplate);
    // The selection, the pan and the resident's window of a row's find button; it runs after
    // the find handler, which may have closed the dialog.
    static void FindRowObject(Session* session, const std::optional<Identity>& id,
                              PanTarget target);
    bool measured_ = false;

    static platform::Routine FollowBar(KXGUIChunkQuestDialog* self,
                                       std::weak_ptr<platform::SceneObject> particle,
                                       float duration);
};

}  // namespace town
