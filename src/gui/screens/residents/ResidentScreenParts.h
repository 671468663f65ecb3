// Small steps the resident windows share: typed children by name, prices, reward amounts and
// resource icons.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "content/AmountDictionary.h"
#include "content/Cost.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Vector2.h"

namespace town {

class Game;
class KXGUIAtlasImage;
class KXGUILabel;
class Reward;
class Session;
class Simulated;

class ResidentScreenParts {
  public:
    using Children = std::unordered_map<std::string, std::shared_ptr<KXGUIElement>>;

    // The child of that name as a T; null when absent or of another kind.
    template <class T>
    static std::shared_ptr<T> Child(const Children& children, const std::string& name) {
        auto found = children.find(name);
        return found == children.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
    }
    // The scene object `levels` above the element's own; null past the root.
    static platform::SceneObject* Above(const KXGUIElement* element, int levels);
    static void SetActive(platform::SceneObject* object, bool active);
    static void SetActive(KXGUIElement* element, bool active);

    static Game* GameOf(Session* session);
    // The amount of the cost's only resource; 0 for no cost.
    static int32_t OnlyCostAmount(const CostPtr& cost);
    // The reward's experience; 0 when it pays none.
    static int32_t Experience(const Reward* reward);
    // The first resource of the reward other than experience, in the reward's order.
    static std::optional<std::pair<int32_t, int32_t>> FirstPayout(const Reward* reward);
    // The resource's icon; none for an unknown resource.
    static std::optional<std::string> ResourceIcon(Game* game, int32_t resourceId);
    // The sheets write "n/a" for a missing picture: none for it and for an empty name.
    static std::optional<std::string> Frame(const std::string& name);
    // Sets the image to the size, then shows the frame fitted into it.
    static void ShowFitted(KXGUIAtlasImage* image, platform::Vector2 size,
                           const std::string& frame);
    // The localised "!!PREFAB_REWARD" and a colon on the element's "reward_title_label".
    static void TitleRewards(const Children& children);
    // The resident's localised name.
    static std::string ResidentName(const Simulated* resident);
    static void Write(KXGUILabel* label, const std::string& text);
};

}  // namespace town
