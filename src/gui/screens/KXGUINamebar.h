// The label over a selected world object without a running timer: its name and the residents
// working at it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gui/screens/WorldBar.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIArrowList;
class KXGUILabel;
class Session;

// Taken from the screen builder's pool and set up there; it grows in, follows its host and,
// 5 seconds after its setup, runs its finish action, shrinks away and goes back to the pool.
class KXGUINamebar : public KXGUIElement, public WorldBar {
  public:
    // The host's screen position in pixels (x and y).
    using HostPosition = std::function<platform::Vector3()>;
    // Declared beside the timebar's; a namebar has no timer.
    using UpdateProgress = std::function<bool()>;
    using EasingFunc = std::function<float(float start, float end, float t)>;
    using Action = std::function<void()>;
    using CharacterClicked = std::function<void(int32_t did)>;

    // Seconds a namebar shows before it goes by itself.
    static constexpr float kDisplayTime = 5.0f;

    KXGUINamebar() = default;

    // Caches the children and takes the name label and the task character list.
    void Awake() override;
    // Follows the host.
    void Update() override;

    // Prepares the namebar and starts its grow and timeout routines. pTaskCharacterDIDs may be
    // null.
    void Setup(Session* session, const std::string& name, HostPosition hPosition, Action onFinish,
               const std::vector<int32_t>* pTaskCharacterDIDs,
               CharacterClicked pTaskCharacterClicked);
    // While active: shrinks away and goes back to the pool; the finish action is not run.
    void Close() override;
    void RemoveCompleteAction() override { closeFinishedAction = nullptr; }

    bool Shown() const override { return IsActive(); }
    void Extend() override { elapsed = 0.0f; }
    uint32_t SetupCount() const override { return setupCount; }
    std::string SceneObjectName() const override { return name(); }
    bool RushButtonWhitelisted() const override { return false; }
    // A namebar has no rush button: its own screen position.
    platform::Vector2 GetRushButtonScreenPosition() override { return GetScreenPosition(); }

    float elapsed = 0.0f;
    std::unordered_map<std::string, std::shared_ptr<KXGUIElement>> dict;
    std::shared_ptr<KXGUILabel> nameLabel;
    Action closeFinishedAction;
    std::shared_ptr<KXGUIArrowList> m_pTaskCharacterList;
    HostPosition m_hPosition;
    // Counts the setups, so a holder can tell its use of the bar from a later one.
    uint32_t setupCount = 0;

  private:
    static platform::Routine Timeout(KXGUINamebar* self, float duration, HostPosition hPosition);
    void ReleaseToPool();
};

}  // namespace town
