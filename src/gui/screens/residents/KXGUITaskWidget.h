// One row of the idle resident window's task list: the task's name, length and rewards, and
// either its do-task button or why it cannot start.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "economy/tasks/TaskData.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXGUIAtlasImage;
class KXGUIButton;
class KXGUILabel;
class Session;
class Simulated;

// Made from "Prefabs/GUI/Widgets/TaskWidget" for each row; the list destroys and makes its rows
// again whenever it is rebuilt.
class KXGUITaskWidget : public KXGUIElement {
  public:
    using Action = std::function<void()>;

    std::shared_ptr<KXGUIAtlasImage> m_pCurrencyImage;
    std::shared_ptr<KXGUIAtlasImage> m_pLockedImage;
    std::shared_ptr<KXGUIAtlasImage> m_pLockedBackingImage;
    std::shared_ptr<KXGUIAtlasImage> m_pLockedLevelImage;
    std::shared_ptr<KXGUIAtlasImage> m_pLockedLevelImageSmall;
    std::shared_ptr<KXGUILabel> m_pTaskNameLabel;
    std::shared_ptr<KXGUILabel> m_pTaskDurationLabel;
    std::shared_ptr<KXGUILabel> m_pTaskXPRewardLabel;
    std::shared_ptr<KXGUILabel> m_pTaskSoftRewardLabel;
    std::shared_ptr<KXGUILabel> m_pLockedLevelLabel;
    std::shared_ptr<KXGUILabel> m_pLockedLevelLabelSmall;
    std::shared_ptr<KXGUIButton> m_pDoTaskButton;
    platform::Vector2 m_pLockedIconSize;
    platform::SceneObject* m_pLockedParent = nullptr;
    platform::SceneObject* m_pUnlockedParent = nullptr;
    std::shared_ptr<KXGUIAtlasImage> m_pTaskBonusRewardIcon;
    int32_t nTaskDID = 0;

    static void RegisterComponentType();

    void Awake() override;
    // nCostumeDID is the costume in force (-1 for none); a resident with costumes can start a
    // task only in an unlocked one.
    void SetData(Session* pSession, Action pDoTaskAction, const TaskDataPtr& pTaskData,
                 int32_t nCostumeDID, int32_t costumeCount, Simulated* pCostumeSimulated);

  private:
    void ShowLocked(const TaskData& task, uint64_t reasons);
};

}  // namespace town
