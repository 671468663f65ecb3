// The base of the guidance steps that target a GUI element by its guidance id: the target,
// its sub-targets and the restriction of taps to it while the step runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "guidance/SessionActionDefinition.h"

namespace town {

class KXGUIElement;
class KXGUIScreen;
class Session;

class UiTargetingSessionActionDefinition : public SessionActionDefinition {
  public:
    // Empty when the step named no target: such a step is never handled.
    const std::string& Target() const { return target; }
    const std::optional<std::string>& DynamicSubTarget() const { return dynamicSubTarget; }
    const std::optional<std::string>& DynamicScrolledSubTarget() const {
        return dynamicScrolledSubTarget;
    }
    bool Restrict() const { return restrict; }

    // The shared keys, then "target", "dynamic_subtarget" and "dynamic_scrolled_subtarget"
    // (null when unset); "restrict_clicks" is not written.
    DictPtr ToDict() const override;
    std::string ToString() const override;
    // Takes back the world sentinels and every recorded target's whitelisting.
    void OnDestroy(Game& game) const override;
    // The element found in a screen (null: a sub-target it lacks). With "restrict_clicks" only
    // that element stays tappable and the world takes no taps.
    virtual void Handle(Session& session, SessionActionTracker& action,
                        const std::shared_ptr<KXGUIElement>& targetElement,
                        KXGUIScreen* containingScreen) const;

  protected:
    UiTargetingSessionActionDefinition() = default;
    using SessionActionDefinition::Parse;
    void Parse(const DictPtr& data, uint32_t id, ConditionPtr startConditions,
               uint32_t originatedFromQuest);
    // A procedural target (the quest reminder's) stands in for "target"; one of them must be
    // given, and "target" wins over both, each logged as an error.
    void Parse(const DictPtr& data, uint32_t id, ConditionPtr startConditions,
               uint32_t originatedFromQuest, const std::optional<std::string>& proceduralTarget);

  private:
    std::string target;
    std::optional<std::string> dynamicSubTarget;
    std::optional<std::string> dynamicScrolledSubTarget;
    bool restrict = false;
    // The elements this step whitelisted; a step's restriction is shared by its runs.
    mutable std::vector<std::weak_ptr<KXGUIElement>> targets;
    // The world sentinels' whitelistings it added, one pair per restricted target.
    mutable int worldLocks = 0;
};

}  // namespace town
