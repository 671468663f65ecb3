// Settings by state name, and dressing a skeleton's animation component with their clips.
#include "presentation/ULAnimModel.h"

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ResourceUtils.h"
#include "gui/toolkit/FileSystemCoordinator.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "presentation/ContentPath.h"

namespace town {

namespace {

// The template of the clip: the downloaded bundles' asset of the path's file name first, then
// the built-in one at the path.
std::shared_ptr<platform::ObjectTemplate> FindTemplate(const std::string& resource) {
    // The bundles are asked by file name only, so "a/run" and "b/run" both look for "run" there. A
    // bundled asset that is not an object template does not count, and the full path is tried
    // next.
    platform::Asset bundled =
        FileSystemCoordinator::LoadAsset(ResourceUtils::FileNameWithoutPath(resource));
    if (auto t = bundled.As<platform::ObjectTemplate>()) return t;
    return platform::Resources::Load<platform::ObjectTemplate>(resource);
}

}  // namespace

ULAnimModel::ULAnimModel(SettingsMap table) : animationHashtable(std::move(table)) {}

bool ULAnimModel::HasAnimation(const std::string& animName) const {
    return animationHashtable.contains(animName);
}

std::shared_ptr<platform::AnimationClip> ULAnimModel::AnimClip(const std::string&) const {
    return nullptr;
}

const ULAnimationSetting& ULAnimModel::Setting(const std::string& animName) const {
    auto it = animationHashtable.find(animName);
    // A name stored with a null setting is treated like an absent one, so callers get a reference
    // to a real setting or an exception. The four getters below rely on this and do no checks of
    // their own.
    if (it == animationHashtable.end() || !it->second) {
        throw KeyNotFoundException("No animation setting named '" + animName + "'");
    }
    return *it->second;
}

platform::AnimationBlendMode ULAnimModel::AnimBlendMode(const std::string& animName) const {
    return Setting(animName).blendMode;
}

platform::WrapMode ULAnimModel::AnimWrapMode(const std::string& animName) const {
    return Setting(animName).wrapMode;
}

platform::PlayMode ULAnimModel::AnimPlayMode(const std::string& animName) const {
    return Setting(animName).playMode;
}

int32_t ULAnimModel::AnimLayer(const std::string& animName) const {
    return Setting(animName).layer;
}

bool ULAnimModel::AddAnimationSetting(const std::string& key,
                                      std::shared_ptr<ULAnimationSetting> setting) {
    // Checked up front so that the setting already held stays untouched and the caller learns of
    // the clash through the result.
    if (animationHashtable.contains(key)) {
        MVUtils::ErrorLog(Value("ULAnimModel.AddAnimationSetting - '" + key + "' added twice"));
        return false;
    }
    animationHashtable.insert({key, std::move(setting)});
    return true;
}

// Works state by state: find the template, make a temporary copy of it, take the clip out, destroy
// the copy, then add the clip and set up its play state. The play mode is not applied here, since
// the component's state does not receive it; the controller asks the model for it when it starts a
// clip.
void ULAnimModel::ApplyAnimationSettings(platform::Animation& targetAnimation) {
    for (const auto& [key, setting] : animationHashtable) {
        // A null setting and a setting without a resource both become an empty path, which goes
        // through the same check as the others.
        const std::string resource = setting && setting->resource ? *setting->resource : "";
        if (!ContentPath::Accept(resource, "the clip of state '" + key + "'")) continue;
        auto original = FindTemplate(resource);
        if (!original) {
            MVUtils::ErrorLog(Value("Something went wrong trying to load " + resource));
            continue;
        }
        // The copy exists only to reach the clip on its animation component. From here on each way
        // out of this pass has to destroy it, or it would stay behind in the scene.
        platform::SceneObjectPtr copy = platform::Instantiator::Instantiate(original);
        if (!copy) continue;
        std::shared_ptr<platform::Animation> source = copy->GetComponent<platform::Animation>();
        if (!source || !source->clip) {
            MVUtils::WarningLog(
                Value("ULAnimModel.ApplyAnimationSettings - animation object missing from " +
                      copy->name()));
            platform::SceneObject::DestroyImmediate(copy.get());
            continue;
        }
        // A clip of this skeleton's own: events set up on it name this skeleton's objects.
        auto clip = std::make_shared<platform::AnimationClip>(*source->clip);
        // Read while the copy still exists, because the catch block below names the source after
        // the copy is gone.
        const std::string sourceName = source->name();
        platform::SceneObject::DestroyImmediate(copy.get());
        // The try block sits inside the loop so that an exception costs this state only and the
        // next one is still applied.
        try {
            // Added under the state's name, not the clip's own, because the controller plays and
            // stops by state name and UnapplyAnimationSettings removes by it.
            targetAnimation.AddClip(clip, key);
            auto state = targetAnimation.GetState(key);
            // Thrown to reach the catch block just below, so a clip that did not arrive is logged
            // with the same details as any other failure.
            if (!state) throw InvalidOperationException("the clip was not added");
            state->blendMode = setting->blendMode;
            state->wrapMode = setting->wrapMode;
            state->layer = setting->layer;
        } catch (const std::exception& error) {
            MVUtils::WarningLog(Value("ApplyAnimationSettings ta = " + targetAnimation.name()));
            MVUtils::WarningLog(Value("ApplyAnimationSettings anim = " + sourceName));
            MVUtils::WarningLog(Value("ApplyAnimationSettings key = " + key));
            MVUtils::ErrorLog(Value(std::string(error.what())));
        }
    }
}

void ULAnimModel::UnapplyAnimationSettings(platform::Animation& targetAnimation) {
    for (const auto& [key, setting] : animationHashtable) {
        // Tested first because applying may have skipped this state. The name alone decides, so a
        // clip that something else added under it is removed as well, while clips under other
        // names stay.
        if (targetAnimation.GetState(key)) targetAnimation.RemoveClip(key);
    }
}

}  // namespace town
