// The idle resident window: its wish, its costumes with what unlocks a locked one, and a row
// per task it can do, quest tasks first, then available ones, then blocked ones.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "economy/costumes/CostumeManager.h"
#include "economy/tasks/TaskData.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIArrowList;
class KXGUIAtlasImage;
class KXGUICharacterWishWidget;
class KXGUILabel;
class Simulated;

// Made by the screen builder and set up again on every visit; the mode reads m_nCostumeDID to
// dress the resident when a task starts and when the window closes.
class KXGUICharacterIdleScreen : public KXGUIScrollableDialog {
  public:
    using Action = std::function<void()>;
    // Takes the did of the task chosen.
    using TaskAction = std::function<void(int32_t)>;

    static constexpr int32_t STEP_GAP = 20;
    static constexpr float CHECKBOX_GAP = 0.7f;
    static constexpr float TEXT_GAP = 40.0f;

    platform::Vector3 checkBoxLocPos{-0.05f, 0.35f, 0.0f};
    std::optional<int32_t> m_nCostumeDID;
    int32_t costumeCount = 0;
    platform::Vector2 scrollSize;
    std::shared_ptr<KXGUIAtlasImage> window;
    std::shared_ptr<KXGUIElement> stepsMarker;
    std::shared_ptr<KXGUILabel> m_pCharacterNameLabel;
    std::shared_ptr<KXGUILabel> m_pCostumeUnlockLabel;
    std::shared_ptr<KXGUILabel> m_pTasksTitleLabel;
    std::shared_ptr<KXGUICharacterWishWidget> m_pCharacterWishWidget;
    TaskAction m_pDoTaskAction;
    std::shared_ptr<KXGUIArrowList> m_pArrowList;
    std::vector<TaskDataPtr> m_pTaskDatas;
    std::shared_ptr<KXGUIAtlasImage> m_pDialogueBubble;
    std::vector<std::shared_ptr<KXGUIAtlasImage>> checkBoxes;
    std::vector<std::shared_ptr<KXGUIAtlasImage>> ticks;
    std::vector<std::shared_ptr<KXGUILabel>> popupTexts;

    void SetupDialogInfo(Simulated* pSimulated, Action pFeedWishAction, Action pRushWishAction,
                         TaskAction pDoTaskAction, Action onWatchAd);
    void CreateScrollRegionUI(const std::vector<TaskDataPtr>& pTaskDatas);
    void SetupDialogBubble(int32_t costumeDID);
    void CreateCheckBox(int32_t count);
    // The bubble's criterion rows with ticks on the met ones; answers their height in pixels.
    float GenerateTextandTick(const CostumeManager::Costume& costume);
    void PositionObject(KXGUIElement* obj, platform::Vector3 loc);
    void ClearList();
    void SetArrowList(int32_t id);
    platform::Vector2 GetWishWidgetRushButtonPosition();
    // The task rows hang under the list's marker in the region's own view, outside the
    // screen's tree: guidance finds them there.
    std::shared_ptr<KXGUIElement> FindDynamicSubElementSessionActionId(
        std::string_view sessionActionId, bool includeInactive) override;

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    void OnCostumeSelected(int32_t id);
    // The costume the rows are judged in: -1 while none is picked.
    int32_t CostumeInForce() const;
    bool CostumeUnlocked(int32_t id) const;

    Simulated* resident_ = nullptr;
};

}  // namespace town
