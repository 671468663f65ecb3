// Reading skinned display entries into skeletal animation settings.
#include "presentation/SkeletonAnimationModel.h"

#include <cstdint>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "services/sync/KXSettings.h"

namespace town {

// clang-format off
const std::map<std::string, platform::WrapMode, std::less<>> SkeletonAnimationModel::wrapModes = {
    {"default",       platform::WrapMode::Default},
    {"once",          platform::WrapMode::Once},
    {"clamp",         platform::WrapMode::Once},
    {"loop",          platform::WrapMode::Loop},
    {"pingpong",      platform::WrapMode::PingPong},
    {"clamp_forever", platform::WrapMode::ClampForever},
};
// Words match exactly, case included: "Stop_All" is not found and makes the entry fail.
const std::map<std::string, platform::PlayMode, std::less<>> SkeletonAnimationModel::playModes = {
    {"stop_same_layer", platform::PlayMode::StopSameLayer},
    {"stop_all",        platform::PlayMode::StopAll},
};
const std::map<std::string, platform::AnimationBlendMode, std::less<>>
    SkeletonAnimationModel::blendModes = {
    {"blend",    platform::AnimationBlendMode::Blend},
    {"additive", platform::AnimationBlendMode::Additive},
};
// clang-format on

namespace {

// Reads one entry, naming the state and the key in every failure.
class EntryReader {
  public:
    // The dictionary is held by reference and must outlive the reader; the state name is a copy
    // for the messages.
    EntryReader(const Dictionary& dict, std::string state)
        : dict_(dict), state_(std::move(state)) {}

    [[noreturn]] void Fail(std::string_view key, const std::string& why) const {
        throw FormatException("Display state '" + state_ + "', key '" + std::string(key) +
                              "': " + why);
    }
    // Takes the dictionary as an argument so that it can read nested props too, while failures
    // still name the outer state. An absent key and a null both give nothing; an empty text is
    // returned as it is.
    std::optional<std::string> Text(const Dictionary& in, std::string_view key) const {
        const Value* v = in.Find(key);
        if (!v || v->IsNull()) return std::nullopt;
        if (!v->IsString()) Fail(key, std::string("a text is needed, not ") + v->KindName());
        return v->AsString();
    }
    // Nothing for an absent key lets the caller keep its default, while an unknown word throws.
    // "clamp" in "wrap_mode" gives Once; "Clamp" fails.
    template <typename T>
    std::optional<T> Word(std::string_view key,
                          const std::map<std::string, T, std::less<>>& table) const {
        auto word = Text(dict_, key);
        if (!word) return std::nullopt;
        auto it = table.find(*word);
        if (it == table.end()) Fail(key, "unknown word '" + *word + "'");
        return it->second;
    }
    // A prop's bone: absent or empty gives the default, "base" no bone (the root).
    std::optional<std::string> Bone(const Dictionary& prop, std::string_view key,
                                    const char* fallback) const {
        auto bone = Text(prop, key);
        if (!bone || bone->empty()) return std::string(fallback);
        if (*bone == "base") return std::nullopt;
        return bone;
    }
    // {"x", "y", "z"}, a missing component 0; required when the prop is there.
    platform::Vector3 Scale(const Dictionary& prop, std::string_view key) const {
        const Value* v = prop.Find(key);
        if (!v || !v->IsDictionary()) Fail(key, "the prop's scale object is missing");
        const Dictionary& s = *v->AsDictionary();
        // A scale of {"x": 2} becomes (2, 0, 0), so an entry that wants a prop at its natural size
        // must give all three as 1.
        auto component = [&](std::string_view c) {
            const Value* n = s.Find(c);
            // Written as 0.0f because the lambda's return type is deduced and both returns must be
            // float.
            if (!n || n->IsNull()) return 0.0f;
            if (!n->IsNumber()) Fail(key, "'" + std::string(c) + "' is not a number");
            return static_cast<float>(n->NumberAsDouble());
        };
        return platform::Vector3(component("x"), component("y"), component("z"));
    }
    // Null for an absent or null key, which is how a prop is left out. The pointer is borrowed
    // from the entry.
    const Dictionary* Object(std::string_view key) const {
        const Value* v = dict_.Find(key);
        if (!v || v->IsNull()) return nullptr;
        if (!v->IsDictionary()) Fail(key, "an object is needed");
        return v->AsDictionary().get();
    }

  private:
    const Dictionary& dict_;
    std::string state_;
};

// With AssertDataValidity off a missing field passes, so code after a call must still cope with an
// empty value.
void Require(bool present, const std::string& what) {
    if (KXSettings::AssertDataValidity && !present) {
        throw AssertionException("Display entry without " + what);
    }
}

}  // namespace

// The setting is filled completely before it is added at the end, so an entry that throws on the
// way leaves the model unchanged.
void SkeletonAnimationModel::AddAnimationDataWithBlueprint(const DictPtr& dict) {
    if (!dict) throw ArgumentException("No display entry");
    // The name is first read without complaint because the reader needs it for its messages. A
    // name that is not a text gives an empty state here, then fails in the strict read below.
    const Value* nameValue = dict->Find("name");
    const std::string stateName =
        nameValue && nameValue->IsString() ? nameValue->AsString() : std::string();
    EntryReader read(*dict, stateName);
    auto name = read.Text(*dict, "name");
    auto resource = read.Text(*dict, "animation_resource");
    Require(name.has_value(), "a text \"name\"");
    Require(resource.has_value(), "a text \"animation_resource\" (state '" + stateName + "')");

    auto setting = std::make_shared<SkeletonAnimationSetting>();
    // An empty "item_prop" fails even with the checks off, because Scale demands its object
    // whatever the setting.
    if (const Dictionary* item = read.Object("item_prop")) {
        setting->itemResource = read.Text(*item, "item_resource");
        Require(setting->itemResource.has_value(), "\"item_resource\" in \"item_prop\"");
        setting->itemBone = read.Bone(*item, "item_bone", kDefaultItemBone);
        setting->itemScale = read.Scale(*item, "item_scale");
    }
    if (const Dictionary* object = read.Object("object_prop")) {
        setting->objectResource = read.Text(*object, "object_resource");
        Require(setting->objectResource.has_value(), "\"object_resource\" in \"object_prop\"");
        setting->objectBone = read.Bone(*object, "object_bone", kDefaultObjectBone);
        setting->objectScale = read.Scale(*object, "object_scale");
    }
    MVUtils::DebugLog(Value("Loading resource " + resource.value_or("")),
                      MVUtils::LogFilter::Assets);

    setting->resource = resource;
    // An absent word leaves the value the setting was constructed with; the same goes for the
    // other two modes.
    if (auto v = read.Word("blend_mode", blendModes)) setting->blendMode = *v;
    if (auto v = read.Word("wrap_mode", wrapModes)) setting->wrapMode = *v;
    if (auto v = read.Word("play_mode", playModes)) setting->playMode = *v;
    if (const Value* layer = dict->Find("layer"); layer && !layer->IsNull()) {
        // A double holds each 32-bit integer exactly, so the comparison is exact at both ends:
        // 2147483647 passes and 2147483648 throws instead of being changed by the cast below.
        if (!layer->IsInteger() || layer->NumberAsDouble() < INT32_MIN ||
            layer->NumberAsDouble() > INT32_MAX) {
            read.Fail("layer", "an integer is needed");
        }
        setting->layer = static_cast<int32_t>(layer->AsInt64());
    }
    setting->animationEventsKey = read.Text(*dict, "animation_events");
    if (const Value* u = dict->Find("unloadable"); u && !u->IsNull()) {
        // A text such as "true" is refused, not converted.
        if (!u->IsBool()) read.Fail("unloadable", "a boolean is needed");
        setting->unloadable = u->AsBool();
    }
    // With the checks off, an entry without a name is added under the empty name.
    AddAnimationSetting(name.value_or(""), setting);
}

std::shared_ptr<SkeletonAnimationSetting> SkeletonAnimationModel::SkeletonSettings(
    const std::string& animName) const {
    auto it = animationHashtable.find(animName);
    if (it == animationHashtable.end()) return nullptr;
    // Null also when the state is held with a setting of another type. The result shares ownership
    // with the table.
    return std::dynamic_pointer_cast<SkeletonAnimationSetting>(it->second);
}

const SkeletonAnimationSetting& SkeletonAnimationModel::Skeleton(
    const std::string& animName) const {
    // Casting a pointer gives null for a setting of another type, where a reference cast would
    // throw std::bad_cast; callers thus get KeyNotFoundException. The reference returned is good
    // only while the setting lives.
    auto setting = dynamic_cast<const SkeletonAnimationSetting*>(&Setting(animName));
    if (!setting) throw KeyNotFoundException("No skeletal setting named '" + animName + "'");
    return *setting;
}

std::optional<std::string> SkeletonAnimationModel::AnimationEventsKey(
    const std::string& animName) const {
    // Nothing here means a known state without an events file; an unknown state throws.
    return Skeleton(animName).animationEventsKey;
}

std::optional<std::string> SkeletonAnimationModel::ItemResource(const std::string& animName) const {
    return Skeleton(animName).itemResource;
}

std::optional<std::string> SkeletonAnimationModel::ObjectResource(
    const std::string& animName) const {
    return Skeleton(animName).objectResource;
}

platform::Vector3 SkeletonAnimationModel::ItemScale(const std::string& animName) const {
    // A state without an item prop gives the default (1, 1, 1), so the scale does not tell whether
    // there is a prop.
    return Skeleton(animName).itemScale;
}

platform::Vector3 SkeletonAnimationModel::ObjectScale(const std::string& animName) const {
    return Skeleton(animName).objectScale;
}

}  // namespace town
