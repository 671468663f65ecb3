/*
 * Builds one posed resident doll and keeps it drawn until it is destroyed. The constructor follows
 * one of two paths, a doll in the world or a picture of one on a quad. On either path a prototype
 * receives the states in kStates and a clone of it is what gets shown. The pointers of the path
 * not taken stay null, which is how the per-frame update and the destructor know which clone to
 * work on. Parse turns option words into the Options that choose the path.
 */
#include "support/ShowcaseDoll.h"

#include <sstream>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/EntityType.h"
#include "economy/costumes/CostumeManager.h"
#include "foundation/Json.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animation.h"
#include "presentation/KXCamera.h"
#include "presentation/Paperdoll.h"
#include "presentation/PaperdollRenderTexture.h"

namespace town::test {

namespace {

// The rig's states, one group on the plain skeleton.
// clang-format off
constexpr const char* kStates[] = {
    R"({"name": "default", "group": "resident", "skeleton": "Skeletons/Resident/resident",
        "animation_resource": "Animations/Resident/Idle", "wrap_mode": "loop"})",
    R"({"name": "walk", "group": "resident", "skeleton": "Skeletons/Resident/resident",
        "animation_resource": "Animations/Resident/Walk", "wrap_mode": "loop"})",
    R"({"name": "work", "group": "resident", "skeleton": "Skeletons/Resident/resident",
        "animation_resource": "Animations/Resident/Work", "wrap_mode": "loop",
        "item_prop": {"item_resource": "Props/Resident/item", "item_scale": {"x": 1, "y": 1, "z": 1}}})",
};
// clang-format on

constexpr int32_t kResident = 201;

}  // namespace

ShowcaseDoll::ShowcaseDoll(const Options& options, platform::Vector3 at,
                           DisplayControllerManager* dcm) {
    // This path returns early, so facingRight and apron have no effect on a doll drawn into a
    // texture.
    if (options.renderTexture) {
        textured_ = std::make_unique<PaperdollRenderTexture>(platform::Vector2(0, -15), 30, 30);
        for (const char* state : kStates)
            textured_->AddDisplayState(Json::Parse(state).AsDictionary());
        textured_->SetCameraOffset({0, -40, 12});
        textured_->SetCameraLookAtOffset({0, 0, 10});
        quad_ = textured_->Clone(dcm);
        quad_->DisplayState(options.state);
        quad_->SetPosition(at);
        return;
    }
    prototype_ = std::make_unique<Paperdoll>(
        platform::Vector2(0, -10), 10, 20, platform::Vector3::one, true, PaperdollType::Character);
    for (const char* state : kStates)
        prototype_->AddDisplayState(Json::Parse(state).AsDictionary());
    doll_ = prototype_->Clone(dcm);
    // Turned to the viewer as the world turns its residents.
    doll_->Billboard(&KXCamera::BillboardDefinition);
    doll_->DisplayState(options.state);
    // The shot draws only a few frames: the clip runs whether or not it was seen yet.
    for (const auto& [key, skeleton] : doll_->skeletons.skeletons) {
        if (auto animation = skeleton->GetComponent<platform::Animation>())
            animation->cullingType = platform::AnimationCullingType::AlwaysAnimate;
    }
    // A step towards the side it faces sets its pose.
    platform::Camera* camera = platform::Camera::main();
    // Without a main camera, or one with no scene object, the world's right axis stands in for the
    // screen's.
    const platform::Vector3 right = camera && camera->sceneObject()
                                        ? camera->sceneObject()->transform().right()
                                        : platform::Vector3::right;
    // Both calls are needed, as the first only gives the second a direction. With right = (1, 0,
    // 0) and at.x = 5, a doll facing right goes from 4 to 5, and one facing left from 6 to 5.
    doll_->SetPosition(at - right * (options.facingRight ? 1.0f : -1.0f));
    doll_->SetPosition(at);
    if (options.apron) {
        std::shared_ptr<Blueprint> blueprint =
            EntityManager::GetBlueprint(EntityType::RESIDENT, kResident);
        // With no blueprint for the resident the costume data is not loaded, yet the costume is
        // still applied below.
        if (blueprint) {
            EntityManager::LoadCostumeFromBlueprint(
                Json::Parse(R"({"costumes": {"apron": {"skeleton": {
                    "Skeletons/Resident/resident": "Skeletons/Resident/resident_apron"}}}})")
                    .AsDictionary(),
                "costumes", *blueprint, dcm, PaperdollType::Character);
        }
        CostumeManager::Costume apron;
        apron.m_sName = "Apron";
        apron.m_sSkeleton = "apron";
        doll_->ApplyCostumeWithLOD(&apron, kResident);
    }
}

// Only the clones need an explicit Destroy. Members are released in reverse order of declaration,
// so each clone's reference goes before its prototype.
ShowcaseDoll::~ShowcaseDoll() {
    if (doll_) doll_->Destroy();
    if (quad_) quad_->Destroy();
}

void ShowcaseDoll::Update(platform::Camera* camera) {
    if (doll_) doll_->OnUpdate(camera, nullptr);
    if (quad_) quad_->OnUpdate(camera, nullptr);
}

// The first word becomes the state unchecked; the rest may come in any order, and the later of
// "left" and "right" wins. "work,right,apron" gives state "work" with facingRight and apron set.
// An empty string keeps every default, while an empty word after the first, as in "walk,,right",
// gives none.
std::optional<ShowcaseDoll::Options> ShowcaseDoll::Parse(const std::string& words) {
    Options options;
    std::stringstream in(words);
    std::string word;
    bool first = true;
    while (std::getline(in, word, ',')) {
        if (first) {
            options.state = word;
            first = false;
        } else if (word == "right") {
            options.facingRight = true;
        } else if (word == "left") {
            options.facingRight = false;
        } else if (word == "apron") {
            options.apron = true;
        } else if (word == "texture") {
            options.renderTexture = true;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace town::test
