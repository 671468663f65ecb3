// An animation clip file as content ships it: read into a clip with its bone curves and events,
// or refused with an error naming the place. A clip that is read poses a small skeleton at a
// few times, and every pose is finite.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/resources/AnimationClipReader.h"
#include "support/FuzzSupport.h"

namespace {

bool Finite(town::platform::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using town::fuzz::Check;
    namespace platform = town::platform;
    static platform::SceneGraph* scene = new platform::SceneGraph();
    (void)scene;
    std::string error;
    platform::AssetFormats::Context context;
    context.path = "Animations/fuzz.anim";
    auto clip = platform::AnimationClipReader::Read(std::span(data, size), context, error);
    Check(clip != nullptr || !error.empty(), "a refused clip names its fault");
    if (!clip) return 0;
    Check(clip->length >= 0.0f, "a clip's length is not negative");
    for (const auto& curve : clip->curves()) {
        for (size_t i = 1; i < curve.rotation.size(); ++i) {
            Check(curve.rotation[i - 1].time < curve.rotation[i].time, "rotation keys rise");
        }
    }
    auto root = platform::SceneObject::Create("root");
    auto hips = platform::SceneObject::Create("hips");
    hips->SetParent(root.get());
    auto leg = platform::SceneObject::Create("leg_l");
    leg->SetParent(hips.get());
    auto animation = root->AddComponent<platform::Animation>();
    animation->AddClip(clip, "fuzz");
    auto state = animation->GetState("fuzz");
    state->enabled = true;
    state->weight = 1.0f;
    for (double t : {0.0, 0.25, 0.5, 1.0, 10.0}) {
        state->SetTime(t);
        animation->Sample();
        Check(Finite(leg->transform().localPosition()) && Finite(hips->transform().localScale()),
              "a posed bone stays finite");
    }
    platform::SceneObject::DestroyImmediate(root.get());
    return 0;
}
