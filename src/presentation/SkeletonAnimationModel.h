// The animation model of a skinned doll's group: states read from blueprint display entries.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Value.h"
#include "platform/engine/Vector3.h"
#include "presentation/SkeletonAnimationSetting.h"
#include "presentation/ULAnimModel.h"

namespace town {

class SkeletonAnimationModel : public ULAnimModel {
  public:
    // The entry words: "wrap_mode" ("clamp" is "once"), "play_mode", "blend_mode".
    static const std::map<std::string, platform::WrapMode, std::less<>> wrapModes;
    static const std::map<std::string, platform::PlayMode, std::less<>> playModes;
    static const std::map<std::string, platform::AnimationBlendMode, std::less<>> blendModes;
    // The bones the props hang on when the entry names none.
    static constexpr const char* kDefaultItemBone = "BN_ITEM";
    static constexpr const char* kDefaultObjectBone = "BN_OBJECT";

    // Adds the state of one display entry. A word outside the tables, a prop without its
    // scale, or a key of the wrong kind throws FormatException naming the state and the key.
    void AddAnimationDataWithBlueprint(const DictPtr& dict);

    // None when the model does not hold the state.
    std::shared_ptr<SkeletonAnimationSetting> SkeletonSettings(const std::string& animName) const;
    // These throw KeyNotFoundException for a state the model does not hold.
    std::optional<std::string> AnimationEventsKey(const std::string& animName) const;
    std::optional<std::string> ItemResource(const std::string& animName) const;
    std::optional<std::string> ObjectResource(const std::string& animName) const;
    platform::Vector3 ItemScale(const std::string& animName) const;
    platform::Vector3 ObjectScale(const std::string& animName) const;

  private:
    const SkeletonAnimationSetting& Skeleton(const std::string& animName) const;
};

}  // namespace town
