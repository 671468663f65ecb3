// The base of the guidance pointers that sit in the GUI: a widget made from a template under
// the target element, succeeding its step when a button of the target is tapped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "guidance/UiSpawnMixin.h"
#include "guidance/VisualSpawn.h"

namespace town {

class KXGUIButton;
class KXGUIElement;
class KXGUIScreen;

class ClickableUiPointer : public VisualSpawn {
  public:
    ~ClickableUiPointer() override;

    using VisualSpawn::Initialize;
    // Registers (a requested run starts), listens to the containing screen's cache, puts a copy
    // of the template under the target at the given scale and alpha, listens to every button
    // on or below the target (unless the run succeeds by hand or by end conditions of its own)
    // and pushes the offset to the edge of the target's bounds.
    virtual void Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                            platform::Vector3 offset, float rotationCwDeg, float alpha,
                            platform::Vector2 scale,
                            const std::shared_ptr<KXGUIElement>& elementTarget,
                            const std::shared_ptr<KXGUIScreen>& containingScreen,
                            const std::string& pointerTemplate);

    // The element, its scene object, active, with an enabled renderer.
    static bool ElementIsInGoodState(const KXGUIElement* element);

    // A started run fails once its target or the widget leaves good state; then the base step.
    SessionActionManager::SpawnReturnCode OnUpdate(Game& game) override;
    // The cache listening, the widget and every button listener still held.
    void Destroy() override;

    const std::shared_ptr<KXGUIElement>& Element() const { return element; }
    std::shared_ptr<KXGUIElement> Parent() const { return parentElement.lock(); }
    // Buttons that still carry this pointer's tap listener.
    size_t ButtonListenerCount() const;

  protected:
    ClickableUiPointer() = default;

    UiSpawnMixin uiMixin;
    std::shared_ptr<KXGUIElement> element;
    std::weak_ptr<KXGUIElement> parentElement;

  private:
    void ListenToButtons(const std::shared_ptr<SessionActionTracker>& action);

    // The buttons given a tap listener, each under this pointer's key.
    std::vector<std::weak_ptr<KXGUIButton>> listenedButtons;
};

}  // namespace town
