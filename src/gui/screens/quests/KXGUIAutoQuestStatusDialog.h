// The auto quest's status: heading, body, portrait, the summed reward, and a row per good asked
// for with what the player has, what is needed, and buttons to make it, hand it in or finish.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/Reward.h"
#include "foundation/Dictionary.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/Vector2.h"
#include "quests/ConditionDescription.h"
#include "quests/QuestBookendInfo.h"
#include "quests/QuestDefinition.h"

namespace town {

class KXGUIAtlasImage;
class KXGUILabel;
class KXGUIPulseButton;
class Simulated;

// Made by the screen builder from the dialog queue, or cached for the HUD's quest tracker; its
// rows are built anew each time it is shown.
class KXGUIAutoQuestStatusDialog : public KXGUIScrollableDialog {
  public:
    using StepAction = std::function<void(const ConditionDescription&)>;

    // Pixels between two rows.
    static constexpr int32_t STEP_GAP = 0;
    // The world object the goods are handed in at.
    static constexpr int32_t COLLECT_TARGET_DID = 1018;

    // The row list's content size, world units.
    platform::Vector2 scrollSize;
    // The template's "okay", "done", "window" and "steps_marker", found by SetupDialogInfo.
    KXGUIPulseButton* okayButton = nullptr;
    KXGUIPulseButton* allDoneButton = nullptr;
    KXGUIAtlasImage* window = nullptr;
    KXGUIElement* stepsMarker = nullptr;
    // The goods still to hand in; -1 until the dialog is set up.
    int32_t numChunksLeft = -1;

    // Under the element's node.
    using KXGUIScrollableDialog::SetParent;
    void SetParent(KXGUIElement* element) override;

    void SetupDialogInfo(const std::optional<std::string>& heading,
                         const std::optional<std::string>& body,
                         const std::optional<std::string>& portrait,
                         const std::vector<RewardPtr>& rewards,
                         const std::vector<ConditionDescription>& steps,
                         const QuestDefinition::Ptr& questDef);
    // A row per good chunk, open goods first (the later ones first), then the goods handed in;
    // the last chunk, the one the "done" button completes, gets none. The rows always come from
    // the dialog's own row template: `stepTemplate` is not used.
    void CreateScrollRegionUI(KXGUIScreen* screen,
                              const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
                              const std::vector<ConditionDescription>& steps, StepAction makeButton,
                              const std::string& stepTemplate);

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    // What a row's buttons work on: its condition, the amount asked for and the parts the
    // collect button hides and shows.
    struct Row {
        DictPtr condition;
        int32_t needed = 0;
        KXGUILabel* haveAmount = nullptr;
        KXGUILabel* haveTitle = nullptr;
        KXGUILabel* needTitle = nullptr;
        KXGUIElement* collectButton = nullptr;
        platform::SceneObject* doneMarker = nullptr;
    };

    // The template's children kept in the fields.
    void FindParts();
    // The chunk indices in row order; the last chunk stays last.
    static std::vector<size_t> RowOrder(
        const std::vector<QuestBookendInfo::ChunkConditions>& chunks,
        const std::vector<ConditionDescription>& steps);
    void ClearRows(KXGUIElement* marker);
    void AddRow(size_t rowIndex, const QuestBookendInfo::ChunkConditions& chunk,
                const ConditionDescription& step, const StepAction& makeButton);
    // The make button, shown when a building in town makes the good.
    void OfferMake(KXGUIElement& row, int32_t good, const ConditionDescription& step,
                   const StepAction& makeButton);
    // Hands the row's good in at the collect target and marks the row done.
    void Collect(const Row& row);
    // "done" instead of "okay" once no good is left to hand in.
    void ShowOkayOrDone();
};

}  // namespace town
