// The bar over a selected world object while one of its timed actions runs: progress, time left,
// the rush price, the watch-ad button and the residents working on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/Cost.h"
#include "gui/screens/WorldBar.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class KXGUIArrowList;
class KXGUIButton;
class KXGUILabel;
class KXGUIProgressMeter;
class Session;

// Taken from the screen builder's pool and set up there; from then on it grows in, follows its
// host, updates itself every frame and, after its display time or when its timer ends, runs the
// finish action, shrinks away and goes back to the pool.
class KXGUITimebar : public KXGUIElement, public WorldBar {
  public:
    // The host's screen position in pixels (x and y).
    using HostPosition = std::function<platform::Vector3()>;
    // True while the bar's timer still runs.
    using UpdateProgress = std::function<bool()>;
    using EasingFunc = std::function<float(float start, float end, float t)>;
    using Action = std::function<void()>;
    using CharacterClicked = std::function<void(int32_t did)>;

    KXGUITimebar() = default;

    // Caches the children and takes the meter, the time label and the task character list.
    void Awake() override;

    // Prepares the bar and starts its grow and timeout routines. pTaskCharacterDIDs may be null.
    void Setup(Session* session, uint32_t ownerDid, const std::string& description,
               uint64_t completeTime, uint64_t totalTime, float duration, const CostPtr& rushCost,
               Action onRush, HostPosition hPosition, Action onFinish,
               const std::vector<int32_t>* pTaskCharacterDIDs,
               CharacterClicked pTaskCharacterClicked, Action onWatchAd);
    // Shows the fraction done (0..1) and the seconds left, with the prorated rush price.
    void SetProgress(float percent, uint64_t duration);
    // While active: shrinks away and goes back to the pool; the finish action is not run.
    void Close() override;
    void RemoveCompleteAction() override { closeFinishedAction = nullptr; }
    KXGUIButton* RushButton() const { return rushButton; }
    platform::Vector2 GetRushButtonScreenPosition() override;

    bool Shown() const override { return IsActive(); }
    void Extend() override { elapsed = 0.0f; }
    uint32_t SetupCount() const override { return setupCount; }
    std::string SceneObjectName() const override { return name(); }
    bool RushButtonWhitelisted() const override;

    // The fraction done at now for a timer of totalTime seconds ending at completeTime: 1 for a
    // timer of no length, 0 for one that has not started yet.
    static float Progress(uint64_t completeTime, uint64_t totalTime, uint64_t now);

    float elapsed = 0.0f;
    std::unordered_map<std::string, std::shared_ptr<KXGUIElement>> dict;
    std::shared_ptr<KXGUIProgressMeter> meter;
    std::shared_ptr<KXGUILabel> durationLabel;
    std::shared_ptr<KXGUILabel> rushLabel;
    KXGUIButton* rushButton = nullptr;
    KXGUIButton* watchAdButton = nullptr;
    Action closeFinishedAction;
    // The resident list under "character_portrait_parent"; null when the template has none.
    std::shared_ptr<KXGUIArrowList> m_pTaskCharacterList;
    int32_t maxJellyCost = -1;
    std::optional<std::string> originalRushButtonSessionActionId;
    // Counts the setups, so a holder can tell its use of the bar from a later one.
    uint32_t setupCount = 0;

  private:
    static platform::Routine Timeout(KXGUITimebar* self, float duration, HostPosition hPosition,
                                     UpdateProgress progress);
    static platform::Routine Scale(KXGUITimebar* self, float start, float end, float time,
                                   EasingFunc easing);
    void ReleaseToPool();

    // "SubHud_" and the remembered guidance id of the rush button.
    std::string rushSessionActionId_;
    // What SetProgress showed last, so an unchanged frame rewrites nothing.
    bool progressShown_ = false;
    float shownPercent_ = 0.0f;
    uint64_t shownDuration_ = 0;
};

}  // namespace town
