// The plain quest dialog: quest start, complete and booty complete, and the quest status shown from
// the HUD with its find button.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/Identity.h"
#include "gui/toolkit/widgets/KXGUIModalDialog.h"
#include "quests/ConditionDescription.h"
#include "quests/QuestBookendInfo.h"

namespace town {

class Game;
class KXGUIAtlasImage;
class KXGUIButton;
class KXGUILabel;
class Simulated;

// Made by the screen builder. The status form is cached: the icon width, the pan target and the
// close handlers carry over; every set-up rebuilds name, count, icon and buttons.
class KXGUIQuestDialog : public KXGUIModalDialog {
  public:
    // Kept from the dialog's design; no layout reads it.
    static constexpr int32_t STEP_GAP = 4;
    // Where the find actions pan when the target or its stored position is unusable.
    static constexpr float kDefaultPanX = 1000.9f;
    static constexpr float kDefaultPanY = 667.5f;
    // Positions at or beyond this are off the town.
    static constexpr double kPanLimit = 1000010.0;
    static constexpr float kPanSafeZone = 0.75f;

    KXGUILabel* descriptionLabel = nullptr;
    KXGUIAtlasImage* icon = nullptr;
    KXGUILabel* count = nullptr;
    KXGUIButton* findButton = nullptr;
    KXGUIButton* okay = nullptr;

    // Finds "reward_marker" (the base's set-up) and the dialog's parts.
    void Awake() override;
    using KXGUIModalDialog::SetParent;
    // Under the element's node.
    void SetParent(KXGUIElement* element) override;

    // The quest status: name, icon and the first step's count when `hasCount`.
    void SetupQuestDialogInfo(const std::string& name, const std::string& icon,
                              const std::vector<ConditionDescription>& steps, bool hasCount);
    // The same with the find button of the first chunk's task or costume, which runs
    // `findButton` and then pans to the character and opens its window.
    void SetupQuestDialogInfo(const std::string& name, const std::string& icon,
                              const std::vector<ConditionDescription>& steps, bool hasCount,
                              const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
                              std::function<void()> findButton);
    // A quest start or completion: the title and the icon alone.
    void SetupQuestDialogInfo(const std::string& name, const std::string& icon);

    // What a find action does with the pan target, by the stored position and the target.
    enum class PanKind { DefaultPoint, StoredPosition, TargetCentre, Nowhere };
    // The pan rule: the default point for an unset or off-town position or target (or no
    // target), the stored position inside the town, the target's centre for -1, else nowhere.
    static PanKind ChoosePan(double positionX, const Simulated* target);

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    // Name, icon and count; find button hidden, and "okay" too when `hideOkay`.
    void ShowNameIconCount(const std::string& name, const std::string& icon,
                           const std::vector<ConditionDescription>* steps, bool hasCount,
                           bool hideOkay);
    void ShowFindButton(bool shown);
    // The find actions, run when the button is tapped; the target is looked up again by its
    // identity then, so one gone from the town meanwhile is simply missing.
    void TaskFind(const std::optional<Identity>& targetId);
    void CostumeFind(const std::optional<Identity>& targetId);
    // Pans as the rule says; false when it says nowhere.
    bool Pan(PanKind kind, const Simulated* target);
    Simulated* Find(Game* game, const std::optional<Identity>& id) const;
    void Request(const char* state) const;
};

}  // namespace town
