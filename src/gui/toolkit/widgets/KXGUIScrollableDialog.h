// A screen with one scroll region whose "window" slides in from below the screen when it opens;
// the region registers, and the buttons come on, once the slide ends.
#pragma once

#include <functional>
#include <memory>

#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIImage.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class SceneObject;
}

class CostumeManager;
class EntityManager;
class ResourceManager;
class SoundEffectManager;

class KXGUIScrollableDialog : public KXGUIScreen {
  public:
    static constexpr double SLIDE_SECONDS = 0.5;

    // The region's ready event, reached through the dialog: adding runs the listener at once
    // when the region is already registered; nothing without a region.
    class RegionReadyEvent {
      public:
        explicit RegionReadyEvent(KXGUIScrollableDialog* dialog) : dialog_(dialog) {}
        void AddListener(const ReadyEventDispatcher::ListenerType& listener);
        void RemoveListener(const ReadyEventDispatcher::ListenerType& listener);

      private:
        KXGUIScrollableDialog* dialog_;
    };

    // Set in the object template.
    std::shared_ptr<KXGUIScrollRegion> region;
    // For the list builders of subclasses; not owned.
    EntityManager* entityMgr = nullptr;
    ResourceManager* resourceMgr = nullptr;
    CostumeManager* costumeMgr = nullptr;
    SoundEffectManager* soundEffectMgr = nullptr;
    // Taken when the dialog opens: the main view's box, where the slide ends, the window's
    // height in world units and the "window" child.
    platform::Bounds viewBounds;
    platform::Vector3 windowPosition;
    float windowHeight = 0.0f;
    std::shared_ptr<KXGUIImage> windowSprite;
    RegionReadyEvent ReadyEvent{this};

    // The slide-in: buttons off, "window" below the screen, then eased up into place.
    void Start() override;
    void OnDestroy() override;

    void SetMuted(bool value) override;
    // The element's, then the region's content under its portal.
    void MuteButtons(bool mute) override;
    void Deactivate() override;

    virtual void ShowScrollRegion(bool visible);
    // The region's range over its content, scrolled to the start.
    virtual void Setup();
    void SetManagers(EntityManager* emgr, ResourceManager* resMgr, SoundEffectManager* sfxMgr,
                     CostumeManager* cosMgr);

    // The window's slide from below the screen into place over the duration; the action runs
    // once when it is there.
    static platform::Routine AnimateIn(KXGUIScrollableDialog* dialog, double duration,
                                       std::function<void()> completeAction);
    // Ease-out-back from a to b at t (0..1, slightly beyond on the last step).
    static float EaseOutBack(float a, float b, float t);
    // One more use, in the main view's library, of every stand-alone texture that an active
    // atlas sprite below the object shows, so that the sprites' release as they go leaves the
    // texture loaded.
    static void KeepNonAtlasTextures(platform::SceneObject* object);

  private:
    void SlideFinished();
};

}  // namespace town
