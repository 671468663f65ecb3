// A timebar or namebar over a world object as the selection's followers hold it, and what they
// ask the screen builder for when they show one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class Cost;
class KXGUIElement;

// The play modes cannot see the widgets; the widgets answer through this.
class WorldBar {
  public:
    // KXUIBuilder.MakeAndAddTimebar's arguments.
    struct TimebarRequest {
        KXGUIElement* parent = nullptr;
        uint32_t ownerDid = 0;
        std::string description;
        uint64_t completeTime = 0;
        uint64_t totalTime = 0;
        float duration = 0.0f;
        std::shared_ptr<Cost> rushCost;
        std::function<void()> onRush;
        std::function<platform::Vector3()> hPosition;
        std::function<void()> onFinish;
        // Null when no task character is shown.
        std::shared_ptr<std::vector<int32_t>> pTaskCharacterDIDs;
        std::function<void(int32_t)> pTaskCharacterClicked;
        std::function<void()> onWatchAd;
    };
    // KXUIBuilder.MakeAndAddNamebar's arguments.
    struct NamebarRequest {
        KXGUIElement* parent = nullptr;
        std::string name;
        std::function<platform::Vector3()> hPosition;
        std::function<void()> onFinish;
        std::shared_ptr<std::vector<int32_t>> pTaskCharacterDIDs;
        std::function<void(int32_t)> pTaskCharacterClicked;
    };

    virtual ~WorldBar() = default;

    // The bar's scene object is active.
    virtual bool Shown() const = 0;
    // While shown: shrinks away and goes back to the pool; the finish action is not run.
    virtual void Close() = 0;
    virtual void RemoveCompleteAction() = 0;
    // The display time starts again.
    virtual void Extend() = 0;
    // How many setups the bar has had: a pooled bar may serve a later use.
    virtual uint32_t SetupCount() const = 0;
    // The name of the bar's scene object.
    virtual std::string SceneObjectName() const = 0;
    // Scripted guidance points at the bar's rush button; false without one.
    virtual bool RushButtonWhitelisted() const = 0;
    // The screen position of the rush button; a bar without one gives its own.
    virtual platform::Vector2 GetRushButtonScreenPosition() = 0;
};

}  // namespace town
